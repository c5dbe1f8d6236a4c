/*
 * Sets up a toilet cabin spot and keeps its model bound to the view until the spot is destroyed.
 */
#include "level/item/ItemToiletController.h"

#include <utility>

#include "level/item/ItemToiletCabineView.h"

namespace bellhop::level {

ItemToiletController::ItemToiletController(platform::Transform* transform, float radius,
                                           ItemType type, ItemToiletCabineView* view,
                                           std::string id, int32_t area)
    : ItemController(transform, radius, type), ID(std::move(id)), View(view) {
    BindView(View);
    Area = area;
}

ItemToiletController::~ItemToiletController() {
    // The view outlives the spot and would otherwise point at a freed model; a binding to some
    // other model is kept.
    if (View && View->Model() == Model()) {
        View->Model(nullptr);
    }
}

}  // namespace bellhop::level
