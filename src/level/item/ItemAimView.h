#pragma once

#include <glm/vec3.hpp>

#include "level/item/ItemReusableView.h"
#include "records/InventoryType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// A reusable spot that needs a supply: where a delivered supply flies to and
// where a customer stands while using the spot.
class ItemAimView : public ItemReusableView {
public:
    static void Describe(platform::TypeBuilder<ItemAimView>& t);

    // The supply this spot needs.
    InventoryType TargetInventory() const { return _targetInventory; }
    glm::vec3 AimPosition() const;
    glm::vec3 CustomerPosition() const;

private:
    InventoryType _targetInventory = InventoryType::None;
    platform::Transform* _aimTransform = nullptr;
    platform::Transform* _customerPosition = nullptr;
};

}  // namespace bellhop::level
