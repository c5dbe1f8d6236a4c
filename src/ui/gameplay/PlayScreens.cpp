#include "ui/gameplay/PlayScreens.h"

#include "level/GameManager.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"
#include "ui/hotels/HotelsHudMediator.h"
#include "ui/hud/HudManager.h"
#include "ui/roomupgrade/RoomUpgradeHudMediator.h"

namespace bellhop::ui {

PlayScreens::PlayScreens(HudManager& hudManager, level::GameManager& gameManager)
    : _hudManager(&hudManager), _gameManager(&gameManager) {}

PlayScreens::~PlayScreens() {
    Close();
}

void PlayScreens::Open() {
    _hudManager->ShowAdditional<GamePlayHudMediator>();
    _subscriptions +=
        _gameManager->LEVEL_UP_HUD_REQUESTED().Connect(this, &PlayScreens::OnLevelUpHudRequested);
    _subscriptions +=
        _gameManager->HOTELS_HUD_REQUESTED().Connect(this, &PlayScreens::OnHotelsHudRequested);
    _subscriptions += _gameManager->ROOM_UPGRADED().Connect(this, &PlayScreens::OnRoomUpgraded);
    _open = true;
}

void PlayScreens::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    _subscriptions.Release();
    // Every screen that reads the game manager goes with the play: the
    // manager is freed at the end of this frame, and a pop-up left open
    // (a level-up across a hotel change, a room upgrade, a shop, the players
    // screen) would read it when closed.
    _hudManager->HideAll();
}

void PlayScreens::OnHotelsHudRequested() {
    _hudManager->ShowAdditional<HotelsHudMediator>();
}

void PlayScreens::OnRoomUpgraded(level::RoomController* room) {
    _hudManager->ShowAdditional<RoomUpgradeHudMediator>(room);
}

void PlayScreens::OnLevelUpHudRequested(int32_t reward) {
    _hudManager->ShowAdditional<LevelUpHudMediator>(reward);
}

}  // namespace bellhop::ui
