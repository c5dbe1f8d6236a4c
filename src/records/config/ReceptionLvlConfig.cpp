/*
 * Registers one reception level: the progress it requires, its price and how many receptionists
 * work the desk.
 */
#include "records/config/ReceptionLvlConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ReceptionLvlConfig::Describe(platform::TypeBuilder<ReceptionLvlConfig>& t) {
    t.Field("TargetUpdateProgress", &ReceptionLvlConfig::TargetUpdateProgress);
    t.Field("ReceptionistCount", &ReceptionLvlConfig::ReceptionistCount);
    t.Field("Price", &ReceptionLvlConfig::Price);
}

}  // namespace bellhop::game
