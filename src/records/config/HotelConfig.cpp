/*
 * Ties each content key to the hotel record's member it fills; the key strings must match those in
 * the content files.
 */
#include "records/config/HotelConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void HotelConfig::Describe(platform::TypeBuilder<HotelConfig>& t) {
    t.Field("SceneIndex", &HotelConfig::SceneIndex);
    t.Field("Icon", &HotelConfig::Icon);
    t.Field("Label", &HotelConfig::Label);
    t.Field("IncomePerMinute", &HotelConfig::IncomePerMinute);
}

}  // namespace bellhop::game
