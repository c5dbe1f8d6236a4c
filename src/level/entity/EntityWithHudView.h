#pragma once

#include "level/entity/EntityView.h"

namespace bellhop::level {

class EntityHudView;

// A place view with the small world-space label that shows its caption and
// price.
class EntityWithHudView : public EntityView {
public:
    EntityHudView* HudView() const { return _hudView; }

private:
    EntityHudView* _hudView = nullptr;
};

}  // namespace bellhop::level
