/*
 * Collects a route's standing places on waking, so a queue, which copies the points when built,
 * must be built after that.
 */
#include "level/line/RouteView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void RouteView::Describe(platform::TypeBuilder<RouteView>& t) {
    t.Field("_points", &RouteView::_points);
}

void RouteView::Awake() {
    // Points listed in content are used alone, never mixed with children.
    if (!_points.empty()) {
        return;
    }
    platform::Transform* self = transform();
    for (int32_t i = 0; i < self->childCount(); ++i) {
        _points.push_back(self->GetChild(i));
    }
}

}  // namespace bellhop::level
