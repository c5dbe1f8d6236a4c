/*
 * Builds a working area from its scene view: a context and injector of its own for the states, a
 * model filled from the save, and the buy spot. The constructor enters no state, so SwitchToState
 * must be called before the area does anything. Dispose needs the view and comes first; the
 * destructor only leaves a state that is still current.
 */
#include "level/area/AreaController.h"

#include <string>
#include <utility>

#include "level/GameManager.h"
#include "level/area/AreaStates.h"
#include "level/entity/AreaView.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemController.h"
#include "level/item/ItemView.h"
#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

AreaController::AreaController(AreaView* view, core::Context& context) : _view(view) {
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    // Installed before any state exists, so that states run from this context can be given this
    // area.
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<AreaState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    auto* gameManager = _context->Get<GameManager>();
    auto* config = _context->Get<game::GameConfig>();
    // Checked before the first use of either pointer. The configuration is read without further
    // checks below and in the area states.
    if (!view->Config() || !view->ItemBuyUpdateView()) {
        throw platform::BellhopError(view->gameObject()->Path() +
                                     ": an area view needs its _config and _itemBuyUpdateView");
    }
    const game::GameModel& model = *gameManager->Model();
    const std::string id =
        game::GameModel::GenerateEntityID(model.Hotel, view->Type(), view->Config()->Number);
    // The same id names the scene object and keys the saved level and purchase flag, so an area
    // given another number looks up another save entry.
    view->gameObject()->SetName(id);
    _model = std::make_unique<AreaModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                         *view->Config());
    _model->IsPurchased = model.LoadPlaceIsPurchased(id);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    ItemView* spot = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(spot->transform(), config->BuyUpdateRadius, spot->Type());
    _itemBuyUpdate->Area = view->Config()->Number;
}

AreaController::~AreaController() {
    // Freed at the end of the frame, maybe after the hotel scene: the view
    // is not touched here.
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void AreaController::Dispose() {
    _stateManager->Dispose();
    // Unbound only while the HUD still shows this area's model, so a model bound later by someone
    // else stays. Otherwise the HUD would keep a pointer to a model that is freed with this
    // controller.
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

void AreaController::SwitchToState(std::unique_ptr<AreaState> state) {
    _stateManager->SwitchToState(std::move(state));
}

}  // namespace bellhop::level
