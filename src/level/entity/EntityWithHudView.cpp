/*
 * Names EntityView as the base and adds the label reference, which is null unless content fills
 * it.
 */
#include "level/entity/EntityWithHudView.h"

#include "level/entity/EntityHudView.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void EntityWithHudView::Describe(platform::TypeBuilder<EntityWithHudView>& t) {
    t.Base<EntityView>();
    t.Field("_hudView", &EntityWithHudView::_hudView);
}

}  // namespace bellhop::level
