#pragma once

#include <glm/vec3.hpp>

#include "core/BehaviourWithModel.h"
#include "level/item/ItemModel.h"
#include "level/item/ItemType.h"

namespace bellhop::level {

// The scene half of an interaction spot, placed by the designers inside a
// place's view. It carries the spot's type; the richer kinds below add a fill
// bar, looks, aim points and a door.
class ItemView : public core::BehaviourWithModel<ItemModel> {
public:
    ItemType Type() const { return _type; }
    // The spot's world position.
    glm::vec3 Position() const;

protected:
    void OnModelChanged(ItemModel* model) override;

private:
    ItemType _type = ItemType::None;
};

}  // namespace bellhop::level
