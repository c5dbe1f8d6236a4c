#include "ui/hud/HudContent.h"

#include "level/GameView.h"
#include "platform/content/ContentRegistry.h"
#include "ui/splash/SplashScreenHudView.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::ui {

void RegisterHudComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GameView>("GameView");
    registry.RegisterComponent<ComponentPoolFactory>("ComponentPoolFactory");
    registry.RegisterComponent<SplashScreenHudView>("SplashScreenHudView");
}

}  // namespace bellhop::ui
