/*
 * Ties a room spot's model to its view for the spot's lifetime.
 */
#include "level/item/ItemRoomController.h"

#include "level/item/ItemReusableView.h"

namespace bellhop::level {

ItemRoomController::ItemRoomController(platform::Transform* transform, float radius, ItemType type,
                                       ItemReusableView* view, int32_t area)
    : ItemController(transform, radius, type), View(view) {
    // The view first redraws here, while Area is still 0.
    BindView(View);
    Area = area;
}

ItemRoomController::~ItemRoomController() {
    // Only this spot's own binding is cleared.
    if (View && View->Model() == Model()) {
        View->Model(nullptr);
    }
}

}  // namespace bellhop::level
