#pragma once

#include <vector>

#include "level/item/ItemAimView.h"
#include "level/unit/AnimationType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// A toilet cabin: where its visitor stands and faces and what it plays
// inside, and the cabin door (a cabin may have none).
class ItemToiletCabineView : public ItemAimView {
public:
    static void Describe(platform::TypeBuilder<ItemToiletCabineView>& t);

    static constexpr float _doorOpenAngle = 110.0f;
    static constexpr float _doorCloseDelay = 2.0f;

    // The yaw, in degrees, of a customer inside.
    float UnitAngle() const { return _unitAngle; }
    // The animation a customer plays inside.
    AnimationType UnitAnimationType() const { return _unitAnimationType; }
    platform::Transform* Door() const { return _door; }

    void OpenDoor();
    void CloseDoor();
    // Closes the door two seconds from now. Calls do not cancel each other:
    // each closes the door once when its time is up. Deactivating the cabin
    // drops the pending closes.
    void CloseDoorWithDelay();

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _unitAngle = 0.0f;
    AnimationType _unitAnimationType = AnimationType::Walk;
    platform::Transform* _door = nullptr;
    // Seconds left of each pending close, in the order started.
    std::vector<float> _pendingCloses;
};

}  // namespace bellhop::level
