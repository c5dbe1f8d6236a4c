#pragma once

#include <glm/vec3.hpp>

#include "core/BehaviourWithModel.h"
#include "level/item/ItemModel.h"
#include "level/item/ItemType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The scene half of an interaction spot, placed by the designers inside a
// place's view. It carries the spot's type; the richer kinds below add a fill
// bar, looks, aim points and a door.
class ItemView : public core::BehaviourWithModel<ItemModel> {
public:
    static void Describe(platform::TypeBuilder<ItemView>& t);

    ItemType Type() const { return _type; }
    // The spot's world position.
    glm::vec3 Position() const;

protected:
    void OnModelChanged(ItemModel* model) override;

private:
    ItemType _type = ItemType::None;
};

}  // namespace bellhop::level
