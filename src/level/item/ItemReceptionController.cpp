/*
 * Binds a reception spot's model to its view on construction and unbinds it on destruction.
 */
#include "level/item/ItemReceptionController.h"

#include "level/item/ItemView.h"

namespace bellhop::level {

ItemReceptionController::ItemReceptionController(platform::Transform* transform, float radius,
                                                 ItemType type, ItemView* view)
    : ItemController(transform, radius, type), View(view) {
    BindView(View);
}

ItemReceptionController::~ItemReceptionController() {
    // A view since bound to another model is left alone.
    if (View && View->Model() == Model()) {
        View->Model(nullptr);
    }
}

}  // namespace bellhop::level
