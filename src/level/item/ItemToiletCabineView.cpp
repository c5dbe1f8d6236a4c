/*
 * Turns the cabin door and runs the timers that close it later. CloseDoorWithDelay only queues a
 * countdown; Update ages the queue each frame and closes the door for those that ran out. OpenDoor
 * leaves queued countdowns running.
 */
#include "level/item/ItemToiletCabineView.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "level/entity/ConstructionItemView.h"
#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "uikit/FillBarView.h"

namespace bellhop::level {

void ItemToiletCabineView::Describe(platform::TypeBuilder<ItemToiletCabineView>& t) {
    t.Base<ItemAimView>();
    t.Field("_unitAngle", &ItemToiletCabineView::_unitAngle);
    t.Field("_unitAnimationType", &ItemToiletCabineView::_unitAnimationType);
    t.Field("_door", &ItemToiletCabineView::_door);
}

void ItemToiletCabineView::OpenDoor() {
    if (_door) {
        _door->SetLocalEulerAngles(glm::vec3(0.0f, _doorOpenAngle, 0.0f));
    }
}

void ItemToiletCabineView::CloseDoor() {
    if (_door) {
        _door->SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

void ItemToiletCabineView::CloseDoorWithDelay() {
    // Calls at 0 s and 0.5 s close the door at about 2 s and 2.5 s.
    _pendingCloses.push_back(_doorCloseDelay);
}

void ItemToiletCabineView::Update() {
    // This override replaces the inherited one, so without this call the progress bar would stop
    // turning.
    ItemAimView::Update();
    if (_pendingCloses.empty()) {
        return;
    }
    const float dt = platform::Time::DeltaTime();
    size_t due = 0;
    for (float& left : _pendingCloses) {
        left -= dt;
        if (left <= 0.0f) {
            ++due;
        }
    }
    if (due == 0) {
        return;
    }
    // Expired entries go before the door closes, so none can fire again next frame.
    std::erase_if(_pendingCloses, [](float left) { return left <= 0.0f; });
    for (size_t i = 0; i < due; ++i) {
        CloseDoor();
    }
}

void ItemToiletCabineView::OnDisable() {
    ItemAimView::OnDisable();
    _pendingCloses.clear();
}

}  // namespace bellhop::level
