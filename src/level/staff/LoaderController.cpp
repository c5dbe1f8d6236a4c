/*
 * Moves a loader between its states: each move builds a new state and hands it to the state
 * manager, and the state reports back through the loader. On a supply run the loader itself makes
 * only the step from the walk to the utility room to having arrived there. At the other stops it
 * fires an event, and the next move has to come from a listener.
 */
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
    : HiredController(view, context) {
    // States receive their _loader from this context, so the loader must be in it before the first
    // switch.
    Context().Install(this);
}

LoaderController::~LoaderController() {
    // A state's Dispose reaches back through Unit() to detach from the spot, so it must run while
    // this is still a whole loader, not in a base destructor.
    DisposeStates();
}

void LoaderController::Dispose() {
    DisposeHired();
}

platform::Transform* LoaderController::InventoryHolder() const {
    return _unitView->InventoryHolder();
}

InventoryType LoaderController::TargetInventory() const {
    return _view->TargetInventory();
}

void LoaderController::Hired() {
    // Idle comes first: a listener may send the loader off at once, and a later Idle() would
    // cancel that walk.
    Idle();
    FireStaffPurchased();
}

void LoaderController::InitializeStaff() {
    States().SwitchToState(std::make_unique<LoaderInitializeState>());
}
void LoaderController::Hidden() {
    States().SwitchToState(std::make_unique<LoaderHiddenState>());
}
void LoaderController::ReadyToPurchase() {
    States().SwitchToState(std::make_unique<LoaderReadyToPurchaseState>());
}
void LoaderController::Idle() {
    States().SwitchToState(std::make_unique<LoaderIdleState>());
}
void LoaderController::WalkToUtility(const glm::vec3& position) {
    States().SwitchToState(std::make_unique<LoaderWalkToUtilityState>(position));
}
void LoaderController::ArrivedToUtility() {
    States().SwitchToState(std::make_unique<LoaderArrivedToUtilityState>());
}
void LoaderController::WalkToItem(const glm::vec3& position) {
    States().SwitchToState(std::make_unique<LoaderWalkToItemState>(position));
}
void LoaderController::WalkHome() {
    States().SwitchToState(std::make_unique<LoaderWalkHomeState>(_initialPosition));
}

void LoaderInitializeState::Initialize() {
    LoaderController* loader = _loader;
    // A saved purchase is not enough: with its area unbought the loader falls through to the sale
    // check.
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
    // Repeats on each tick spent at the end, so listeners must change the state or cope with
    // repeats.
    _loader->FireArrivedToItem();
}

void LoaderWalkHomeState::OnReachDistance() {
    _loader->FireArrivedHome();
}

void LoaderArrivedToUtilityState::Initialize() {
    // The pose is set before the event, since a listener may start the next walk and its animation
    // has to win.
    _loader->UnitView()->Idle(_loader->UnitView()->Sex(), _loader->Inventories);
    _loader->FireStaffArrivedToUtility();
}

}  // namespace bellhop::level
