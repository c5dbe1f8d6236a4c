/*
 * Ties the ad classes to the names by which content files ask for them; a name changed here no
 * longer matches the files that use it.
 */
#include "ads/AdsContent.h"

#include "ads/ADManager.h"
#include "ads/AdCallBackPanel.h"
#include "ads/AdIdentifiers.h"
#include "ads/KestoSDK.h"
#include "ads/SimulatedStoreSdk.h"
#include "ads/TipsClose.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::ads {

void RegisterAdTypes(platform::ContentRegistry& registry) {
    // A record loaded through Resources, not a component on a scene object.
    registry.RegisterRecord<AdIdentifiers>("AdIdentifiers");
    registry.RegisterComponent<ADManager>("ADManager");
    registry.RegisterComponent<KestoSDK>("KestoSDK");
    registry.RegisterComponent<AdCallBackPanel>("AdCallBackPanel");
    registry.RegisterComponent<TipsClose>("TipsClose");
    registry.RegisterComponent<SimulatedStoreSdk>("SimulatedStoreSdk");
}

}  // namespace bellhop::ads
