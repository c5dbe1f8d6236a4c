#include "level/staff/LoaderController.h"

#include "level/item/ItemController.h"
#include "level/item/ItemView.h"
#include "level/staff/LoaderView.h"
#include "level/unit/LoaderUnitView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/LoaderConfig.h"

namespace bellhop::level {

HiredUnit* LoaderState::Unit() const {
    return _loader;
}

LoaderController::LoaderController(LoaderView* view, core::Context& context)
    : _view(view), _unitView(view->UnitView()), _initialPosition(_unitView->Position()) {
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<LoaderState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    GameManager* gameManager = context.Get<GameManager>();
    const game::GameConfig* config = context.Get<game::GameConfig>();
    const std::string id = game::GameModel::GenerateEntityID(gameManager->Model()->Hotel,
                                                             view->Type(), view->Config()->Number);
    view->gameObject()->SetName(id);
    _model = std::make_unique<LoaderModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                           *view->Config());
    _model->IsPurchased = gameManager->Model()->LoadPlaceIsPurchased(id);
    _model->Cash = game::GameModel::LoadPlaceCash(id);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }
    ItemView* spot = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(spot->transform(), config->BuyUpdateRadius, spot->Type());
}

LoaderController::~LoaderController() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void LoaderController::Dispose() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
    if (EntityHudView* hud = _view->HudView()) {
        hud->Model(nullptr);
    }
}

platform::Transform* LoaderController::InventoryHolder() const {
    return _unitView->InventoryHolder();
}

InventoryType LoaderController::TargetInventory() const {
    return _view->TargetInventory();
}

EntityWithHudView& LoaderController::HiredView() const {
    return *_view;
}

level::UnitView& LoaderController::HiredUnitView() const {
    return *_unitView;
}

void LoaderController::PlayUnitParticles() {
    _unitView->PlayUnitParticles();
}

void LoaderController::Hired() {
    Idle();
    FireStaffPurchased();
}

void LoaderController::InitializeStaff() {
    _stateManager->SwitchToState(std::make_unique<LoaderInitializeState>());
}
void LoaderController::Hidden() {
    _stateManager->SwitchToState(std::make_unique<LoaderHiddenState>());
}
void LoaderController::ReadyToPurchase() {
    _stateManager->SwitchToState(std::make_unique<LoaderReadyToPurchaseState>());
}
void LoaderController::Idle() {
    _stateManager->SwitchToState(std::make_unique<LoaderIdleState>());
}
void LoaderController::WalkToUtility(const glm::vec3& position) {
    _stateManager->SwitchToState(std::make_unique<LoaderWalkToUtilityState>(position));
}
void LoaderController::ArrivedToUtility() {
    _stateManager->SwitchToState(std::make_unique<LoaderArrivedToUtilityState>());
}
void LoaderController::WalkToItem(const glm::vec3& position) {
    _stateManager->SwitchToState(std::make_unique<LoaderWalkToItemState>(position));
}
void LoaderController::WalkHome() {
    _stateManager->SwitchToState(std::make_unique<LoaderWalkHomeState>(_initialPosition));
}

void LoaderInitializeState::Initialize() {
    LoaderController* loader = _loader;
    if (loader->Model()->IsPurchased && HiredStaff::AreaBought(*_gameManager, *loader)) {
        loader->Idle();
        loader->FireStaffPurchased();
    } else if (HiredStaff::ForSale(*_gameManager, *loader, _gameManager->Model()->LoadProgress())) {
        loader->ReadyToPurchase();
    } else {
        loader->Hidden();
    }
}

void LoaderIdleState::Initialize() {
    LoaderUpdateState::Initialize();
    HiredStaff::StandIdle(*_loader);
}

void LoaderWalkToUtilityState::OnReachDistance() {
    _loader->ArrivedToUtility();
}

void LoaderWalkToItemState::OnReachDistance() {
    _loader->FireArrivedToItem();
}

void LoaderWalkHomeState::OnReachDistance() {
    _loader->FireArrivedHome();
}

void LoaderArrivedToUtilityState::Initialize() {
    _loader->UnitView()->Idle(_loader->UnitView()->Sex(), _loader->Inventories);
    _loader->FireStaffArrivedToUtility();
}

}  // namespace bellhop::level
