/*
 * Binds the place's kind, which stays None until content sets it.
 */
#include "level/entity/EntityView.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void EntityView::Describe(platform::TypeBuilder<EntityView>& t) {
    t.Field("_type", &EntityView::_type);
}

}  // namespace bellhop::level
