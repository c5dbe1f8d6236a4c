#include "ui/hud/HudContent.h"

#include "platform/content/ContentRegistry.h"
#include "ui/hud/ComponentPoolFactory.h"
#include "ui/hud/GameView.h"
#include "ui/splash/SplashScreenHudView.h"

namespace bellhop::ui {

void RegisterHudComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GameView>("GameView");
    registry.RegisterComponent<ComponentPoolFactory>("ComponentPoolFactory");
    registry.RegisterComponent<SplashScreenHudView>("SplashScreenHudView");
}

}  // namespace bellhop::ui
