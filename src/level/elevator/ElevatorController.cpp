/*
 * Builds what one elevator runs on, then hands control to its states. The constructor makes the
 * elevator's own context and injector, then the model and both spots, and enters the first state
 * last, because the states read all of these through the controller. Later changes of behaviour
 * come back in through SwitchToState.
 */
#include "level/elevator/ElevatorController.h"

#include <string>
#include <utility>

#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/elevator/ElevatorStates.h"
#include "level/entity/ElevatorView.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemController.h"
#include "level/item/ItemView.h"
#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"
#include "records/config/ElevatorConfig.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

ElevatorController::ElevatorController(ElevatorView* view, core::Context& context) : _view(view) {
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    // The controller must be in the context before a state is injected, since each state takes its
    // _elevator from there.
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<ElevatorState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    auto* gameManager = _context->Get<GameManager>();
    auto* config = _context->Get<game::GameConfig>();
    auto* levelView = _context->Get<LevelView>();
    // Checked before the config is dereferenced and the spots are built from these views; the
    // error names the object's path in the scene.
    if (!view->Config() || !view->ItemBuyUpdateView() || !view->ShowHudItemView()) {
        throw platform::BellhopError(
            view->gameObject()->Path() +
            ": an elevator view needs its _config, _itemBuyUpdateView and _showHudItemView");
    }
    const game::GameModel& model = *gameManager->Model();
    // The number in an elevator's identifier is the hotel it leads to.
    const int32_t next = model.Hotel + 1;
    // In hotel 2 next is 3, and both numbers go into the identifier, which is also the key for the
    // saved level and purchase flag below.
    const std::string id = game::GameModel::GenerateEntityID(model.Hotel, view->Type(), next);
    view->gameObject()->SetName(id);
    _model = std::make_unique<ElevatorModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                             *view->Config(), next, levelView->MaxLevels());
    _model->IsPurchased = model.LoadPlaceIsPurchased(id);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    ItemView* showHud = view->ShowHudItemView();
    _showHudItem = std::make_unique<ItemController>(showHud->transform(),
                                                    config->ElevatorItemRadius, showHud->Type());
    ItemView* buy = view->ItemBuyUpdateView();
    _buyUpdateItem =
        std::make_unique<ItemController>(buy->transform(), config->BuyUpdateRadius, buy->Type());
    _showHudItem->Area = _model->Area;
    _buyUpdateItem->Area = _model->Area;
    SwitchToState(std::make_unique<ElevatorInitializeState>());
}

ElevatorController::~ElevatorController() {
    // Freed at the end of the frame, maybe after the hotel scene: the view
    // is not touched here.
    if (_stateManager->Current()) {
        // Runs before the members are freed: a state's Dispose still reaches for the spots, which
        // would otherwise be destroyed ahead of the state manager.
        _stateManager->Dispose();
    }
}

void ElevatorController::Dispose() {
    _stateManager->Dispose();
    // A HUD that has meanwhile been given another model keeps it; otherwise it would go on
    // pointing at a model this controller frees.
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

void ElevatorController::SwitchToState(std::unique_ptr<ElevatorState> state) {
    _stateManager->SwitchToState(std::move(state));
}

}  // namespace bellhop::level
