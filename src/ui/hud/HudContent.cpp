/*
 * Ties component classes to string names in the content registry, so that content can ask for a
 * component by name. Each string here repeats its class name without the namespace.
 */
#include "ui/hud/HudContent.h"

#include "level/GameView.h"
#include "platform/content/ContentRegistry.h"
#include "ui/developer/DeveloperHudView.h"
#include "ui/hotels/HotelSlotView.h"
#include "ui/hotels/HotelsHudView.h"
#include "ui/players/PlayerSlotViews.h"
#include "ui/players/PlayersHudView.h"
#include "ui/settings/SettingsHudView.h"
#include "ui/shop/ShopHudView.h"
#include "ui/shop/ShopProductView.h"
#include "ui/splash/SplashScreenHudView.h"
#include "uikit/ComponentPoolFactory.h"
#include "uikit/widgets/ButtonAnimation.h"
#include "uikit/widgets/ScrollView.h"

namespace bellhop::ui {

// Covers the individual screens' views and their slot parts as well as the shared pool, scroll and
// button pieces. The string and the template argument are independent, so the compiler does not
// notice when a renamed class and its registered name drift apart.
void RegisterHudComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GameView>("GameView");
    registry.RegisterComponent<ComponentPoolFactory>("ComponentPoolFactory");
    registry.RegisterComponent<ScrollView>("ScrollView");
    registry.RegisterComponent<ButtonAnimation>("ButtonAnimation");
    registry.RegisterComponent<SplashScreenHudView>("SplashScreenHudView");
    registry.RegisterComponent<ShopHudView>("ShopHudView");
    registry.RegisterComponent<ShopProductView>("ShopProductView");
    registry.RegisterComponent<SettingsHudView>("SettingsHudView");
    registry.RegisterComponent<HotelsHudView>("HotelsHudView");
    registry.RegisterComponent<HotelSlotView>("HotelSlotView");
    registry.RegisterComponent<PlayersHudView>("PlayersHudView");
    // This slot and the next two components share one header, PlayerSlotViews.h, but each needs
    // its own entry.
    registry.RegisterComponent<PlayerSlotView>("PlayerSlotView");
    registry.RegisterComponent<AttributeSlotView>("AttributeSlotView");
    registry.RegisterComponent<RawCameraView>("RawCameraView");
    registry.RegisterComponent<DeveloperHudView>("DeveloperHudView");
    registry.RegisterComponent<DeveloperSliderRelease>("DeveloperSliderRelease");
}

}  // namespace bellhop::ui
