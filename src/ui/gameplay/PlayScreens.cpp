#include "ui/gameplay/PlayScreens.h"

#include "level/GameManager.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"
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
    _gameManager->LEVEL_UP_HUD_REQUESTED().Add(this, &PlayScreens::OnLevelUpHudRequested);
    _gameManager->ROOM_UPGRADED().Add(this, &PlayScreens::OnRoomUpgraded);
    _open = true;
}

void PlayScreens::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    _gameManager->LEVEL_UP_HUD_REQUESTED().Remove(this, &PlayScreens::OnLevelUpHudRequested);
    _gameManager->ROOM_UPGRADED().Remove(this, &PlayScreens::OnRoomUpgraded);
    // Every screen that reads the game manager goes with the play: the
    // manager is freed at the end of this frame, and a pop-up left open
    // (a level-up across a hotel change) would read it when closed.
    _hudManager->HideAdditional<LevelUpHudMediator>();
    _hudManager->HideAdditional<RoomUpgradeHudMediator>();
    _hudManager->HideAdditional<GamePlayHudMediator>();
}

void PlayScreens::OnRoomUpgraded(level::RoomController* room) {
    _hudManager->ShowAdditional<RoomUpgradeHudMediator>(room);
}

void PlayScreens::OnLevelUpHudRequested(int32_t reward) {
    _hudManager->ShowAdditional<LevelUpHudMediator>(reward);
}

}  // namespace bellhop::ui
