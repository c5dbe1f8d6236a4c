#pragma once

#include <cstdint>

#include "platform/Connection.h"
#include "platform/Object.h"

namespace bellhop::level {
class GameManager;
class RoomController;
}  // namespace bellhop::level

namespace bellhop::ui {

class HudManager;

// The screens' side of one play of a hotel. The level never opens a screen:
// it raises a screen request on the game manager (LEVEL_UP_HUD_REQUESTED,
// HOTELS_HUD_REQUESTED, ROOM_UPGRADED), and this opens the screen. Open shows the gameplay overlay
// and starts listening; Close, at the end of play, stops listening and takes down the screens of
// the play.
//
// The play state builds one per play, after the game manager, and closes it
// before the manager goes.
class PlayScreens : public platform::Object {
public:
    PlayScreens(HudManager& hudManager, level::GameManager& gameManager);
    PlayScreens(const PlayScreens&) = delete;
    PlayScreens& operator=(const PlayScreens&) = delete;
    ~PlayScreens() override;

    void Open();
    // Safe to run twice, and without Open.
    void Close();

private:
    void OnLevelUpHudRequested(int32_t reward);
    void OnHotelsHudRequested();
    void OnRoomUpgraded(level::RoomController* room);

    HudManager* _hudManager;
    level::GameManager* _gameManager;
    bool _open = false;
    platform::Connections _subscriptions;
};

}  // namespace bellhop::ui
