/*
 * Describes a guest room's own fields on top of the reusable-spot place and switches its dark
 * overlay, which Awake turns off.
 */
#include "level/entity/RoomView.h"

#include "level/entity/ConstructionInsideView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/config/RoomConfig.h"

namespace bellhop::level {

void RoomView::Describe(platform::TypeBuilder<RoomView>& t) {
    t.Base<PlaceWithItemsReusableView>();
    t.Field("_insideWalls", &RoomView::_insideWalls);
    t.Field("_config", &RoomView::_config);
    t.Field("_lightDark", &RoomView::_lightDark);
    t.Field("_customerPosition", &RoomView::_customerPosition);
}

void RoomView::Awake() {
    // The base call comes first; it also gathers the wall sets further up the chain.
    PlaceWithItemsReusableView::Awake();
    SetDarkLight(false);
}

void RoomView::SetDarkLight(bool value) {
    // A room without an overlay object ignores the request.
    if (_lightDark) {
        _lightDark->SetActive(value);
    }
}

}  // namespace bellhop::level
