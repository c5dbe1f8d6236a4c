/*
 * Runs a hired cleaner as a loop of states: idle, walk to a spot, clean it, walk home, idle again.
 * The start state enters that loop for a cleaner bought earlier, or else puts it up for sale or
 * hides it. Idle and the walk home both search for work, so a cleaner can turn back before it gets
 * home. The spot's pointer passes from the walk to the cleaning state.
 */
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
    : HiredController(view, context) {
    // Comes before the first switch, because the states get their _cleaner injected from this
    // context.
    Context().Install(this);
    SwitchToState(std::make_unique<CleanerInitializeState>());
}

CleanerController::~CleanerController() {
    DisposeStates();
}

void CleanerController::Dispose() {
    DisposeHired();
}

platform::Transform* CleanerController::Transform() const {
    return _view->transform();
}

void CleanerController::ShowForSale() {
    SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
}

void CleanerController::Hired() {
    SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerInitializeState::Initialize() {
    CleanerController* cleaner = _cleaner;
    // A saved purchase counts only while the area is bought too; otherwise the sale check decides,
    // and hidden is what remains.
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
    // Connected before the search, since a search that finds a spot switches state at once, and
    // connecting after it would add a subscription to a state already left.
    Subscriptions += _gameManager->ITEM_ADDED().Connect(this, &CleanerIdleState::FindUsedItem);
    FindUsedItem();
}

void CleanerIdleState::Dispose() {
    CleanerUpdateState::Dispose();
}

CleanerWalkToItemState::CleanerWalkToItemState(ItemController* item)
    : StaffWalkState(item->Transform()->position()), _item(item) {}

void CleanerWalkToItemState::OnReachDistance() {
    _cleaner->SwitchToState(std::make_unique<CleanerCleaningState>(_item));
}

void CleanerWalkHomeState::Initialize() {
    StaffWalkState::Initialize();
    Subscriptions += _gameManager->ITEM_ADDED().Connect(this, &CleanerWalkHomeState::FindUsedItem);
    FindUsedItem();
}

void CleanerWalkHomeState::Dispose() {
    StaffWalkState::Dispose();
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
    Subscriptions += _timer->TICK().Connect(this, &CleanerCleaningState::OnTick);
}

void CleanerCleaningState::Dispose() {
    CleanerUpdateState::Dispose();
}

void CleanerCleaningState::OnTick() {
    ItemModel* model = _item->Model();
    // The work left is kept in the spot's model and counts down: from 1.0 with frames of 0.25 it
    // ends on the fourth tick, as exactly zero counts as done.
    model->Duration -= _timer->DeltaTime();
    model->SetChanged();
    if (model->Duration > 0.0f) {
        return;
    }
    // Read into a local before the event, so the switch below needs none of this state's fields
    // after the listeners have run.
    CleanerController* cleaner = _cleaner;
    _item->FireItemFinished();
    cleaner->SwitchToState(std::make_unique<CleanerWalkHomeState>(cleaner->InitialPosition()));
}

}  // namespace bellhop::level
