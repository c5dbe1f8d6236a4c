#pragma once

#include "level/item/ItemController.h"

namespace bellhop::level {

class ItemView;

// A reception desk spot (in the scene its view is a fill-bar view). Its view
// shows the spot's work state from construction on; the view must outlive
// the spot.
class ItemReceptionController : public ItemController {
public:
    ItemReceptionController(platform::Transform* transform, float radius, ItemType type,
                            ItemView* view);
    ~ItemReceptionController() override;

    ItemView* View;
};

}  // namespace bellhop::level
