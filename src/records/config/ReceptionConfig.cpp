/*
 * Registers the reception desk's only content field, its list of level records.
 */
#include "records/config/ReceptionConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void ReceptionConfig::Describe(platform::TypeBuilder<ReceptionConfig>& t) {
    t.Field("Lvls", &ReceptionConfig::Lvls);
}

}  // namespace bellhop::game
