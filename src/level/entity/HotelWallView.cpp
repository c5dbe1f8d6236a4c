/*
 * Binds an area number and a wall reference; the class stores them and hides nothing itself.
 */
#include "level/entity/HotelWallView.h"

#include "level/entity/ConstructionItemView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void HotelWallView::Describe(platform::TypeBuilder<HotelWallView>& t) {
    t.Field("_hideOnArea", &HotelWallView::_hideOnArea);
    t.Field("_walls", &HotelWallView::_walls);
}

}  // namespace bellhop::level
