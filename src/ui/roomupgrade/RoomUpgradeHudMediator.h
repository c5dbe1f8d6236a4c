#pragma once

#include <cstdint>
#include <vector>

#include "core/Inject.h"
#include "level/GameView.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "ui/hud/HudManager.h"
#include "ui/roomupgrade/RoomUpgradeHudView.h"
#include "uikit/Mediator.h"

namespace bellhop::level {
class GameManager;
class LevelView;
class RoomController;
}  // namespace bellhop::level

namespace bellhop::ui {

class HudManager;
class RoomSlotView;

// The room upgrade screen, opened when a room reaches its next level: the
// camera closes in on the room, the stick hides, and the player picks one
// of the room's looks. Choosing a look gives the room that look, saves it,
// sends the upgrade's progress flying to the progress bar and closes the
// screen. The first look is always free, so the screen can always be
// closed; the others are taken through a rewarded video.
//
// If the game closes while the screen is open, the upgrade's progress is
// booked at once (no sprites, no level-up pop-up).
class RoomUpgradeHudMediator : public Mediator<RoomUpgradeHudView> {
public:
    explicit RoomUpgradeHudMediator(level::RoomController* room);

    void Show() override;
    void Hide() override;

    void InsantiateSlots();
    void OnSlotClick(int32_t visualIndex);
    void OnCloseButtonClick();
    // Books the upgrade's progress without sprites (the game is closing).
    void AddRewardProgress();
    void CheckIfReachNewLvl(int32_t progress);

    const std::vector<RoomSlotView*>& Slots() const { return _slots; }
    level::RoomController* Room() const { return _room; }

private:
    void OnLevelViewDestroyed();

    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    level::LevelView* _levelView = nullptr;
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(RoomUpgradeHudMediator, Mediator<RoomUpgradeHudView>,
                   &RoomUpgradeHudMediator::_gameManager, &RoomUpgradeHudMediator::_gameView,
                   &RoomUpgradeHudMediator::_levelView, &RoomUpgradeHudMediator::_hudManager)

    level::RoomController* _room;
    std::vector<RoomSlotView*> _slots;
    // The upgrade's progress, kept from the opening: the room may be gone
    // by the time the game closes.
    int32_t _progressReward = 0;
    // The progress was granted (a look was chosen) or booked.
    bool _granted = false;
};

}  // namespace bellhop::ui
