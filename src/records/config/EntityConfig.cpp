/*
 * Registers the number and area that cleaner, loader, room and toilet records share through Base.
 */
#include "records/config/EntityConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void EntityConfig::Describe(platform::TypeBuilder<EntityConfig>& t) {
    t.Field("Number", &EntityConfig::Number);
    t.Field("Area", &EntityConfig::Area);
}

}  // namespace bellhop::game
