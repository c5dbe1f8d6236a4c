/*
 * Builds the reception desk from its view and the saved game, and owns the model, spots and queue
 * made for it. The saved hotel and the view's type form the id under which the level is loaded.
 * Once everything is in place, the state machine starts in ReceptionIdleState, which handles
 * upgrades.
 */
#include "level/reception/ReceptionController.h"

#include "core/Context.h"
#include "level/GameManager.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemFillBarView.h"
#include "level/item/ItemView.h"
#include "level/reception/ReceptionIdleState.h"
#include "level/reception/ReceptionView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

ReceptionController::ReceptionController(ReceptionView* view, core::Context& context)
    : _view(view), _states(context, this) {
    const game::GameModel& saved = *_states.Context().Get<GameManager>()->Model();
    const game::GameConfig& config = *_states.Context().Get<game::GameConfig>();
    const std::string id = game::GameModel::GenerateEntityID(saved.Hotel, view->Type(), 0);
    view->gameObject()->SetName(id);
    _model = std::make_unique<ReceptionModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                              *view->Config());
    _model->IsPurchased = true;
    MoneyRunner::RestorePile(*_model);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    for (ItemFillBarView* spot : view->Items()) {
        _items.push_back(std::make_unique<ItemReceptionController>(
            spot->transform(), config.ReceptionItemRadius, spot->Type(), spot));
    }
    // The cash pile is optional: without its view, ItemCashPile() returns null. The upgrade spot
    // below has no such check, so its view must exist.
    if (ItemView* cash = view->ItemCashPileView()) {
        _itemCashPile = std::make_unique<ItemController>(cash->transform(), config.CashPileRadius,
                                                         cash->Type());
    }
    ItemView* buy = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(buy->transform(), config.BuyUpdateRadius, buy->Type());
    _line = std::make_unique<LineController>(*view->Line(), *_states.Context().Get<GameManager>());
    // Comes last because the idle state uses the model and the upgrade spot as soon as it
    // initializes.
    _states.Machine().SwitchToState(std::make_unique<ReceptionIdleState>());
}

ReceptionController::~ReceptionController() {
    // The HUD holds a raw pointer to the model, so it is cleared before the model goes, unless the
    // HUD already shows another one.
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

platform::Transform* ReceptionController::Transform() const {
    return _view->transform();
}

void ReceptionController::Dispose() {
    _states.Machine().Dispose();
}

}  // namespace bellhop::level
