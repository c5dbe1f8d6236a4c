/*
 * Fills the content registry by handing it to each layer's own registration function in turn, from
 * the platform up to the ads.
 */
#include "app/ContentTypes.h"

#include "ads/AdsContent.h"
#include "game/GameContent.h"
#include "level/RegisterLevelComponents.h"
#include "level/player/RegisterPlayerComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/content/ContentRegistry.h"
#include "ui/gameplay/RegisterGameplayHudComponents.h"
#include "ui/hud/HudContent.h"
#include "utilities/ScreenshotMaker.h"

namespace bellhop::app {

void RegisterContentTypes(platform::ContentRegistry& registry) {
    platform::RegisterPlatformComponents(registry);
    game::RegisterGameRecords(registry);
    game::RegisterGameComponents(registry);
    level::RegisterLevelComponents(registry);
    level::RegisterPlayerComponents(registry);
    ui::RegisterHudComponents(registry);
    ui::RegisterGameplayHudComponents(registry);
    ads::RegisterAdTypes(registry);
    // Registered directly rather than through a group function; the string is the name under which
    // content files refer to the type.
    registry.RegisterComponent<utilities::ScreenshotMaker>("ScreenshotMaker");
}

}  // namespace bellhop::app
