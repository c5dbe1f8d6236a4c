/*
 * Registers the identifier, title and reward that plain products and those with a cooldown
 * scenario share.
 */
#include "records/config/ShopProductConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ShopProductConfig::Describe(platform::TypeBuilder<ShopProductConfig>& t) {
    t.Field("ID", &ShopProductConfig::ID);
    t.Field("Title", &ShopProductConfig::Title);
    t.Field("Reward", &ShopProductConfig::Reward);
}

}  // namespace bellhop::game
