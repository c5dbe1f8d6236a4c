#pragma once

#include <cstdint>

#include "core/Context.h"
#include "core/Inject.h"
#include "game/GameState.h"
#include "game/GameStateManager.h"
#include "records/config/GameConfig.h"
#include "ui/hud/HudManager.h"

namespace bellhop::platform {
class Scene;
enum class LoadSceneMode;
}  // namespace bellhop::platform

namespace bellhop::game {

// Loads the current hotel behind the splash screen: corrects and saves the
// saved hotel, unloads the scenes from index 1 up (the start-up object lives
// on outside them), loads the hotel's scene additively, installs its level
// view and goes on to play. A hotel change switches the game state machine
// to a new object of this state.
class GameLoadLevelState : public GameState {
public:
    GameLoadLevelState() = default;
    GameLoadLevelState(const GameLoadLevelState&) = delete;
    GameLoadLevelState& operator=(const GameLoadLevelState&) = delete;
    ~GameLoadLevelState() override;

    void Initialize() override;
    void Dispose() override;

    // The hotels are the build list's scenes from this index on (the launch
    // and gameplay scenes come first).
    static constexpr int32_t kFirstHotel = 2;
    // A saved hotel as a loadable hotel scene index: 1 or less becomes 2, an
    // index past the build list the last scene of the list.
    static int32_t ClampHotel(int32_t hotel, int32_t sceneCount);

    int32_t Hotel() const { return _hotel; }

protected:
    virtual void OnSceneLoaded(platform::Scene* scene, platform::LoadSceneMode mode);
    // Loads the scene of _hotel additively.
    virtual void LoadScene();

    GameStateManager* _gameStateManager = nullptr;
    GameConfig* _config = nullptr;
    core::Context* _context = nullptr;
    ui::HudManager* _hudManager = nullptr;
    BELLHOP_INJECT_PROTECTED(GameLoadLevelState, GameState, &GameLoadLevelState::_gameStateManager,
                             &GameLoadLevelState::_config, &GameLoadLevelState::_context,
                             &GameLoadLevelState::_hudManager)

    int32_t _hotel = 0;

private:
    void Unsubscribe();

    uint64_t _sceneLoadedId = 0;
};

}  // namespace bellhop::game
