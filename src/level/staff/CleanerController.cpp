#include "level/staff/CleanerController.h"

#include "level/item/ItemController.h"
#include "level/item/ItemView.h"
#include "level/staff/CleanerView.h"
#include "level/unit/CleanerUnitView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/CleanerConfig.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

HiredUnit* CleanerState::Unit() const {
    return _cleaner;
}

void CleanerState::FindUsedItem(ItemController* offered) {
    (void)offered;
    ItemController* item =
        _gameManager->FindUsedItem(_cleaner->Model()->Area, _cleaner->View()->TargetItem());
    if (item == nullptr) {
        return;
    }
    _gameManager->RemoveItem(item);
    _cleaner->SwitchToState(std::make_unique<CleanerWalkToItemState>(item));
}

CleanerController::CleanerController(CleanerView* view, core::Context& context)
    : _view(view), _unitView(view->UnitView()) {
    InitialPosition = _unitView->Position();
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<CleanerState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    GameManager* gameManager = context.Get<GameManager>();
    const game::GameConfig* config = context.Get<game::GameConfig>();
    const std::string id = game::GameModel::GenerateEntityID(gameManager->Model()->Hotel,
                                                             view->Type(), view->Config()->Number);
    view->gameObject()->SetName(id);
    _model = std::make_unique<CleanerModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                            *view->Config());
    _model->IsPurchased = gameManager->Model()->LoadPlaceIsPurchased(id);
    _model->Cash = game::GameModel::LoadPlaceCash(id);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    ItemView* spot = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(spot->transform(), config->BuyUpdateRadius, spot->Type());
    SwitchToState(std::make_unique<CleanerInitializeState>());
}

CleanerController::~CleanerController() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void CleanerController::Dispose() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
    if (EntityHudView* hud = _view->HudView()) {
        hud->Model(nullptr);
    }
}

platform::Transform* CleanerController::Transform() const {
    return _view->transform();
}

EntityWithHudView& CleanerController::HiredView() const {
    return *_view;
}

level::UnitView& CleanerController::HiredUnitView() const {
    return *_unitView;
}

void CleanerController::PlayUnitParticles() {
    _unitView->PlayUnitParticles();
}

void CleanerController::ShowForSale() {
    SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
}

void CleanerController::Hired() {
    SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerInitializeState::Initialize() {
    CleanerController* cleaner = _cleaner;
    if (cleaner->Model()->IsPurchased && HiredStaff::AreaBought(*_gameManager, *cleaner)) {
        cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
    } else if (HiredStaff::ForSale(*_gameManager, *cleaner,
                                   _gameManager->Model()->LoadProgress())) {
        cleaner->ShowForSale();
    } else {
        cleaner->SwitchToState(std::make_unique<CleanerHiddenState>());
    }
}

void CleanerIdleState::Initialize() {
    CleanerUpdateState::Initialize();
    HiredStaff::StandIdle(*_cleaner);
    _gameManager->ITEM_ADDED().Add(this, &CleanerIdleState::FindUsedItem);
    FindUsedItem();
}

void CleanerIdleState::Dispose() {
    CleanerUpdateState::Dispose();
    _gameManager->ITEM_ADDED().Remove(this, &CleanerIdleState::FindUsedItem);
}

CleanerWalkToItemState::CleanerWalkToItemState(ItemController* item)
    : StaffWalkState(item->Transform()->position()), _item(item) {}

void CleanerWalkToItemState::OnReachDistance() {
    _cleaner->SwitchToState(std::make_unique<CleanerCleaningState>(_item));
}

void CleanerWalkHomeState::Initialize() {
    StaffWalkState::Initialize();
    _gameManager->ITEM_ADDED().Add(this, &CleanerWalkHomeState::FindUsedItem);
    FindUsedItem();
}

void CleanerWalkHomeState::Dispose() {
    StaffWalkState::Dispose();
    _gameManager->ITEM_ADDED().Remove(this, &CleanerWalkHomeState::FindUsedItem);
}

void CleanerWalkHomeState::OnReachDistance() {
    _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerCleaningState::Initialize() {
    CleanerUpdateState::Initialize();
    if (platform::NavMeshAgent* agent = _cleaner->UnitView()->NavAgent()) {
        agent->SetEnabled(false);
    }
    _cleaner->UnitView()->Clean();
    _timer->TICK().Add(this, &CleanerCleaningState::OnTick);
}

void CleanerCleaningState::Dispose() {
    CleanerUpdateState::Dispose();
    _timer->TICK().Remove(this, &CleanerCleaningState::OnTick);
}

void CleanerCleaningState::OnTick() {
    ItemModel* model = _item->Model();
    model->Duration -= _timer->DeltaTime();
    model->SetChanged();
    if (model->Duration > 0.0f) {
        return;
    }
    CleanerController* cleaner = _cleaner;
    _item->FireItemFinished();
    cleaner->SwitchToState(std::make_unique<CleanerWalkHomeState>(cleaner->InitialPosition));
}

}  // namespace bellhop::level
