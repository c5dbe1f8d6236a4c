/*
 * Registers an attribute type and the amount added to it under the keys content uses.
 */
#include "records/config/AttributeInfo.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void AttributeInfo::Describe(platform::TypeBuilder<AttributeInfo>& t) {
    t.Field("Type", &AttributeInfo::Type);
    t.Field("AddValue", &AttributeInfo::AddValue);
}

}  // namespace bellhop::game
