/*
 * Registers one loader level under the same three keys as a cleaner level, though the two types
 * are separate.
 */
#include "records/config/LoaderLvlConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void LoaderLvlConfig::Describe(platform::TypeBuilder<LoaderLvlConfig>& t) {
    t.Field("TargetUpdateProgress", &LoaderLvlConfig::TargetUpdateProgress);
    t.Field("Price", &LoaderLvlConfig::Price);
    t.Field("Speed", &LoaderLvlConfig::Speed);
}

}  // namespace bellhop::game
