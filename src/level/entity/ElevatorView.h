#pragma once

#include <glm/vec3.hpp>

#include "level/entity/PlaceWithWallsView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::game {
class ElevatorConfig;
}

namespace bellhop::level {

class ItemView;

// The elevator to the next hotel: its record, the spot in front of it that
// opens the hotels screen, and two door leaves that slide apart.
class ElevatorView : public PlaceWithWallsView {
public:
    static void Describe(platform::TypeBuilder<ElevatorView>& t);

    // How far each leaf moves aside from the middle when the doors open.
    static constexpr float _doorOpenXposition = 0.85f;

    const game::ElevatorConfig* Config() const { return _config; }
    ItemView* ShowHudItemView() const { return _showHudItemView; }

    // The leaves jump apart, or together at the middle (local x 0), keeping
    // the heights and depths they had when the view woke.
    void OpenDoor();
    void CloseDoor();

protected:
    void Awake() override;

private:
    void PlaceDoors(float leftX, float rightX);

    const game::ElevatorConfig* _config = nullptr;
    ItemView* _showHudItemView = nullptr;
    platform::Transform* _leftDoor = nullptr;
    platform::Transform* _rightDoor = nullptr;
    glm::vec3 _leftDoorClosePosition{0.0f};
    glm::vec3 _rightDoorClosePosition{0.0f};
};

}  // namespace bellhop::level
