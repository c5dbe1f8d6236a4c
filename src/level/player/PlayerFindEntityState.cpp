/*
 * Looks up the closest entity within the configured radius on each one-second tick and hands its
 * angle sign to the camera; a derived state gets this only if its own Initialize calls the one
 * here.
 */
#include "level/player/PlayerFindEntityState.h"

#include "level/camera/CameraController.h"
#include "level/entity/EntityController.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

void PlayerFindEntityState::Initialize() {
    Subscriptions += _timer->ONE_SECOND_TICK().Connect(this, &PlayerFindEntityState::OnSecondTick);
}

void PlayerFindEntityState::Dispose() {}

void PlayerFindEntityState::OnSecondTick() {
    EntityController* entity = _gameManager->FindClosestEntity(_config->EntityRadius);
    // With no entity in reach the sign goes to 0, so one set by an earlier tick does not linger.
    _gameView->CameraController->SetSign(entity ? entity->CameraAngleSign : 0);
}

int32_t PlayerFindEntityState::CarriedCount() const {
    return static_cast<int32_t>(_gameManager->Model()->InventoryTypes.size());
}

}  // namespace bellhop::level
