#include "level/reception/ReceptionController.h"

#include "core/Context.h"
#include "core/Injector.h"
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
    : _view(view) {
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<ReceptionState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    const game::GameModel& saved = *_context->Get<GameManager>()->Model();
    const game::GameConfig& config = *_context->Get<game::GameConfig>();
    const std::string id = game::GameModel::GenerateEntityID(saved.Hotel, view->Type(), 0);
    view->gameObject()->SetName(id);
    _model = std::make_unique<ReceptionModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                              *view->Config());
    _model->IsPurchased = true;
    _model->Cash = game::GameModel::LoadPlaceCash(id);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    for (ItemFillBarView* spot : view->Items()) {
        _items.push_back(std::make_unique<ItemReceptionController>(
            spot->transform(), config.ReceptionItemRadius, spot->Type(), spot));
    }
    if (ItemView* cash = view->ItemCashPileView()) {
        _itemCashPile = std::make_unique<ItemController>(cash->transform(), config.CashPileRadius,
                                                         cash->Type());
    }
    ItemView* buy = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(buy->transform(), config.BuyUpdateRadius, buy->Type());
    _line = std::make_unique<LineController>(*view->Line());
    _stateManager->SwitchToState(std::make_unique<ReceptionIdleState>());
}

ReceptionController::~ReceptionController() {
    if (_stateManager && _stateManager->Current()) {
        _stateManager->Dispose();
    }
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

platform::Transform* ReceptionController::Transform() const {
    return _view->transform();
}

void ReceptionController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace bellhop::level
