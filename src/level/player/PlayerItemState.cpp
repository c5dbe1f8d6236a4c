/*
 * Runs the player's work on one spot. Entering withdraws the spot from the game manager, each tick
 * takes the frame time off its Duration or yields to the stick, and leaving offers it again if
 * time remains.
 */
#include "level/player/PlayerItemState.h"

#include <memory>

#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerWalkState.h"
#include "platform/Time.h"
#include "records/GameModel.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {

void PlayerItemState::Initialize() {
    _gameManager->RemoveItem(_item);
    Subscriptions += _timer->TICK().Connect(this, &PlayerItemState::OnTick);
}

void PlayerItemState::Dispose() {
    if (_item->Model()->Duration > 0.0f) {
        // Work is left: offer the spot again (a waiting cleaner may take it).
        _gameManager->AddItem(_item);
    }
}

void PlayerItemState::OnTick() {
    if (_gameView->Joystick->HasInput()) {
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
        return;
    }
    PlayerOnItem();
}

void PlayerItemState::PlayerOnItem() {
    ItemModel* model = _item->Model();
    model->Duration -= platform::Time::DeltaTime();
    model->SetChanged();
    // With 0.01 left and a frame of 0.02, Duration ends at -0.01, so Dispose does not offer the
    // finished spot again.
    if (model->Duration <= 0.0f) {
        OnItemFinished();
    }
}

void PlayerItemState::OnItemFinished() {
    _item->FireItemFinished();
    // A listener may have moved the player on already; without this check, idle would replace the
    // state it chose.
    if (IsCurrent()) {
        _player->SwitchToState(std::make_unique<PlayerIdleState>());
    }
}

bool PlayerItemState::IsCurrent() const {
    return _player->CurrentState() == this;
}

int32_t PlayerItemState::CarriedCount() const {
    return static_cast<int32_t>(_gameManager->Model()->InventoryTypes.size());
}

}  // namespace bellhop::level
