#pragma once

#include <glm/vec3.hpp>

#include "level/player/PlayerState.h"

namespace bellhop::level {

// While the players screen is open the character stands at the preview's
// place, turned to the camera, idle and empty-handed; leaving the state puts
// it back where it was (its rotation is the next state's business).
class PlayerSelectionState : public PlayerState {
public:
    explicit PlayerSelectionState(const glm::vec3& position) : _position(position) {}

    void Initialize() override;
    void Dispose() override;

private:
    glm::vec3 _position;
    glm::vec3 _positionCached{0.0f};
};

}  // namespace bellhop::level
