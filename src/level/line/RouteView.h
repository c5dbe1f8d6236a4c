#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// A queue's standing places as laid out in the scene: the route object's
// child objects, in hierarchy order (the route object itself excluded).
// Content may list them in _points; when it does not, they are gathered from
// the children when the view wakes.
class RouteView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<RouteView>& t);

    const std::vector<platform::Transform*>& Points() const { return _points; }

protected:
    void Awake() override;

private:
    std::vector<platform::Transform*> _points;
};

}  // namespace bellhop::level
