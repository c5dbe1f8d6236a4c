/*
 * Ties the view classes of play to the names under which the content registry knows them: the
 * overlay, the pop-ups, the room slots, the sprites, the notifications and the notice banner.
 */
#include "ui/gameplay/RegisterGameplayHudComponents.h"

#include "platform/content/ContentRegistry.h"
#include "ui/gameplay/GamePlayHudView.h"
#include "ui/gameplay/LevelUpHudView.h"
#include "ui/gameplay/NoticeBannerView.h"
#include "ui/notifications/UINotificationModuleView.h"
#include "ui/notifications/UINotificationView.h"
#include "ui/roomupgrade/RoomSlotView.h"
#include "ui/roomupgrade/RoomUpgradeHudView.h"
#include "ui/sprites/SpriteView.h"
#include "ui/sprites/UISpritesModuleView.h"

namespace bellhop::ui {

// The names are plain strings, so renaming a class leaves them as they are, while changing a
// string cuts off content that still uses the old one. Run this before loading content that uses
// these components.
void RegisterGameplayHudComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GamePlayHudView>("GamePlayHudView");
    registry.RegisterComponent<LevelUpHudView>("LevelUpHudView");
    registry.RegisterComponent<RoomUpgradeHudView>("RoomUpgradeHudView");
    registry.RegisterComponent<RoomSlotView>("RoomSlotView");
    registry.RegisterComponent<SpriteView>("SpriteView");
    registry.RegisterComponent<UISpritesModuleView>("UISpritesModuleView");
    registry.RegisterComponent<UINotificationView>("UINotificationView");
    registry.RegisterComponent<UINotificationModuleView>("UINotificationModuleView");
    registry.RegisterComponent<NoticeBannerView>("NoticeBannerView");
}

}  // namespace bellhop::ui
