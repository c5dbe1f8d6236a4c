/*
 * Holds the player still until the joystick has input or a spot to work on is found. Entry stops
 * navigation, shows the idle pose and announces it, then looks for a spot; each later added item
 * repeats the search. The type of the spot found picks the next state, which receives that spot.
 */
#include "level/player/PlayerIdleState.h"

#include <memory>

#include "level/item/ItemController.h"
#include "level/player/PlayerCleaningState.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerElevatorState.h"
#include "level/player/PlayerModel.h"
#include "level/player/PlayerOnItemState.h"
#include "level/player/PlayerReceptionState.h"
#include "level/player/PlayerWalkState.h"
#include "level/unit/PlayerView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {

void PlayerIdleState::Initialize() {
    PlayerFindEntityState::Initialize();
    PlayerView* view = _player->View();
    if (platform::NavMeshAgent* agent = view->NavAgent()) {
        agent->SetEnabled(false);
    }
    view->Idle(_player->Model()->Sex, CarriedCount());
    _player->FireIdle();
    if (!IsCurrent()) {
        // Someone who heard the player become idle has moved it on.
        return;
    }
    // Connected only after the check above, so a state that has already been replaced does not
    // start listening.
    Subscriptions += _gameManager->ITEM_ADDED().Connect(this, &PlayerIdleState::OnItemAdded);
    Subscriptions += _timer->TICK().Connect(this, &PlayerIdleState::OnTICK);
    // Comes last because it may switch the player to another state. It catches a spot that was on
    // offer before this state began listening.
    FindClosestUsedItem();
}

void PlayerIdleState::Dispose() {
    PlayerFindEntityState::Dispose();
}

void PlayerIdleState::FindClosestUsedItem() {
    ItemController* item = _gameManager->FindClosestUsedItem();
    if (!item) {
        return;
    }
    switch (item->Type()) {
        case ItemType::Clean:
            _player->SwitchToState(std::make_unique<PlayerCleaningState>(item));
            break;
        case ItemType::BuyUpdate:
            _player->SwitchToState(std::make_unique<PlayerOnItemState>(item));
            break;
        case ItemType::ReceptionDesk:
            _player->SwitchToState(std::make_unique<PlayerReceptionState>(item));
            break;
        case ItemType::ShowHud:
            _player->SwitchToState(std::make_unique<PlayerElevatorState>(item));
            break;
        default:
            // Cash piles, cabins and supply spots are their modules' business.
            break;
    }
}

void PlayerIdleState::OnItemAdded(ItemController* item) {
    (void)item;
    // The added item may not be the closest, so the manager is asked again instead of using it
    // directly.
    FindClosestUsedItem();
}

void PlayerIdleState::OnTICK() {
    if (_gameView->Joystick->HasInput()) {
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    }
}

bool PlayerIdleState::IsCurrent() const {
    return _player->CurrentState() == this;
}

}  // namespace bellhop::level
