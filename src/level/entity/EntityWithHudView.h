#pragma once

#include "level/entity/EntityView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class EntityHudView;

// A place view with the small world-space label that shows its caption and
// price.
class EntityWithHudView : public EntityView {
public:
    static void Describe(platform::TypeBuilder<EntityWithHudView>& t);

    EntityHudView* HudView() const { return _hudView; }

private:
    EntityHudView* _hudView = nullptr;
};

}  // namespace bellhop::level
