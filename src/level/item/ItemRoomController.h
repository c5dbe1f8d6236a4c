#pragma once

#include <cstdint>

#include "level/item/ItemController.h"

namespace bellhop::level {

class ItemReusableView;

// A room's cleaning spot. Its view shows the spot's work state from
// construction on; the view must outlive the spot.
class ItemRoomController : public ItemController {
public:
    ItemRoomController(platform::Transform* transform, float radius, ItemType type,
                       ItemReusableView* view, int32_t area);
    ~ItemRoomController() override;

    ItemReusableView* View;
};

}  // namespace bellhop::level
