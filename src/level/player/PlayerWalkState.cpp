/*
 * Moves the player while the stick is held. Each tick passes the character's yaw, the camera rig's
 * yaw and the stick to PlayerSteering, applies the returned yaw, then moves by the returned speed.
 * A released stick leads to the idle state.
 */
#include "level/player/PlayerWalkState.h"

#include <glm/geometric.hpp>
#include <memory>

#include "level/camera/CameraController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerModel.h"
#include "level/player/PlayerSteering.h"
#include "level/unit/PlayerView.h"
#include "platform/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {

void PlayerWalkState::Initialize() {
    PlayerFindEntityState::Initialize();
    PlayerView* view = _player->View();
    if (platform::NavMeshAgent* agent = view->NavAgent()) {
        agent->SetEnabled(true);
    }
    // Both speeds are read once on entry, so a change to the model's attributes takes effect at
    // the next walk.
    _walkSpeed = _player->Model()->WalkSpeed();
    _rotateSpeed = _player->Model()->RotateSpeed();
    Subscriptions += _timer->TICK().Connect(this, &PlayerWalkState::OnTick);
    view->Walk(CarriedCount());
}

void PlayerWalkState::Dispose() {
    PlayerFindEntityState::Dispose();
}

void PlayerWalkState::OnTick() {
    const ui::Joystick* joystick = _gameView->Joystick;
    PlayerView* view = _player->View();
    platform::Transform* transform = view->transform();

    const glm::vec3 euler = transform->localEulerAngles();
    const float cameraYaw = _gameView->CameraController->transform()->localEulerAngles().y;
    const PlayerSteering::Step step =
        PlayerSteering::Walk(euler.y, cameraYaw, joystick->Horizontal(), joystick->Vertical(),
                             platform::Time::DeltaTime(), _walkSpeed, _rotateSpeed);
    transform->SetLocalEulerAngles(glm::vec3(0.0f, step.yaw, euler.z));

    if (step.speed > 0.0f) {
        // The rotation is already set, so forward() is the new heading. At speed 4 and a frame of
        // 0.02 the offset is 0.08 units long.
        const glm::vec3 offset =
            glm::normalize(transform->forward()) * (platform::Time::DeltaTime() * step.speed);
        // The agent keeps the step on the walkable floor: walls stop the player.
        if (platform::NavMeshAgent* agent = view->NavAgent()) {
            agent->Move(offset);
        } else {
            // Without an agent the position is set directly and nothing holds the step to the
            // floor.
            transform->SetPosition(transform->position() + offset);
        }
    }

    if (!joystick->HasInput()) {
        _player->SwitchToState(std::make_unique<PlayerIdleState>());
    }
}

}  // namespace bellhop::level
