/*
 * Places the two door leaves by writing their local positions directly. Awake stores where each
 * leaf rests, and opening and closing reuse the stored height and depth, so the view has to wake
 * before the doors are moved.
 */
#include "level/entity/ElevatorView.h"

#include "records/config/ElevatorConfig.h"
#include "level/item/ItemView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void ElevatorView::Describe(platform::TypeBuilder<ElevatorView>& t) {
    t.Base<PlaceWithWallsView>();
    t.Field("_config", &ElevatorView::_config);
    t.Field("_showHudItemView", &ElevatorView::_showHudItemView);
    t.Field("_leftDoor", &ElevatorView::_leftDoor);
    t.Field("_rightDoor", &ElevatorView::_rightDoor);
}

void ElevatorView::Awake() {
    PlaceWithWallsView::Awake();
    if (_leftDoor) {
        _leftDoorClosePosition = _leftDoor->localPosition();
    }
    if (_rightDoor) {
        _rightDoorClosePosition = _rightDoor->localPosition();
    }
}

void ElevatorView::OpenDoor() {
    // The offset of 0.85 puts the left leaf at x -0.85 and the right one at x 0.85.
    PlaceDoors(-_doorOpenXposition, _doorOpenXposition);
}

void ElevatorView::CloseDoor() {
    PlaceDoors(0.0f, 0.0f);
}

// Takes absolute x values, not distances to add, so opening twice leaves the leaves where one call
// put them.
void ElevatorView::PlaceDoors(float leftX, float rightX) {
    if (_leftDoor) {
        _leftDoor->SetLocalPosition(
            glm::vec3(leftX, _leftDoorClosePosition.y, _leftDoorClosePosition.z));
    }
    if (_rightDoor) {
        _rightDoor->SetLocalPosition(
            glm::vec3(rightX, _rightDoorClosePosition.y, _rightDoorClosePosition.z));
    }
}

}  // namespace bellhop::level
