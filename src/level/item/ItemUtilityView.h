#pragma once

#include <glm/vec3.hpp>

#include "level/item/ItemView.h"
#include "records/InventoryType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// A utility room spot: a shelf where one kind of supply is picked up, or the
// bin where supplies are dropped.
class ItemUtilityView : public ItemView {
public:
    static void Describe(platform::TypeBuilder<ItemUtilityView>& t);

    // The supply kind of this spot.
    InventoryType Inventory() const { return _inventory; }
    // Where a supply flies to or from.
    glm::vec3 AimPosition() const;

private:
    InventoryType _inventory = InventoryType::None;
    platform::Transform* _aimTransform = nullptr;
};

}  // namespace bellhop::level
