#include "app/ContentTypes.h"

#include "app/LaunchSceneLoader.h"
#include "game/GameContent.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "ui/hud/HudContent.h"

namespace bellhop::app {

void RegisterContentTypes(platform::ContentRegistry& registry) {
    platform::RegisterPlatformContentComponents(registry);
    registry.RegisterComponent<LaunchSceneLoader>("LaunchSceneLoader");
    game::RegisterGameRecords(registry);
    game::RegisterGameComponents(registry);
    ui::RegisterHudComponents(registry);
}

}  // namespace bellhop::app
