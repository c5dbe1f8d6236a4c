#pragma once

#include "level/player/PlayerFindEntityState.h"

namespace bellhop::level {

// Walking under the stick, relative to the camera rig's yaw; releasing the
// stick ends the walk after that frame's move.
class PlayerWalkState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();

    float _walkSpeed = 0.0f;
    float _rotateSpeed = 0.0f;
};

}  // namespace bellhop::level
