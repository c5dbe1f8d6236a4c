/*
 * Pairs the names content uses with AttributeConfig's members; a member without a line here is not
 * offered to the builder.
 */
#include "records/config/AttributeConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void AttributeConfig::Describe(platform::TypeBuilder<AttributeConfig>& t) {
    t.Field("LabelKey", &AttributeConfig::LabelKey);
    t.Field("Type", &AttributeConfig::Type);
    t.Field("Icon", &AttributeConfig::Icon);
    t.Field("NominalValue", &AttributeConfig::NominalValue);
}

}  // namespace bellhop::game
