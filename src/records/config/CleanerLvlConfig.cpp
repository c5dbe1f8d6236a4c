/*
 * Registers one cleaner level's required progress, price and speed; CleanerConfig holds these
 * records in its Lvls list.
 */
#include "records/config/CleanerLvlConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void CleanerLvlConfig::Describe(platform::TypeBuilder<CleanerLvlConfig>& t) {
    t.Field("TargetUpdateProgress", &CleanerLvlConfig::TargetUpdateProgress);
    t.Field("Price", &CleanerLvlConfig::Price);
    t.Field("Speed", &CleanerLvlConfig::Speed);
}

}  // namespace bellhop::game
