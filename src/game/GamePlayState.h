#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/TypeName.h"
#include "game/GameState.h"
#include "level/GameView.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "records/config/GameConfig.h"
#include "ui/hud/HudManager.h"

namespace bellhop::level {
class GameManager;
class PlayerController;
}  // namespace bellhop::level

namespace bellhop::ui {
class PlayScreens;
class PlaySounds;
}  // namespace bellhop::ui

namespace bellhop::game {

// Playing one hotel: creates the game manager and the player, adds the
// level modules, shows the gameplay screen, and puts the player in idle.
// Leaving it takes all of that down again. The machine keeps one play state
// for every hotel played.
//
// The state owns the game manager, the player controller, the modules and
// the screens (ui::PlayScreens) and the sounds (ui::PlaySounds) of the hotel
// being played. What it lets go
// of when play ends waits until the end of the frame.
class GamePlayState : public GameState {
public:
    GamePlayState();
    GamePlayState(const GamePlayState&) = delete;
    GamePlayState& operator=(const GamePlayState&) = delete;
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;

    void InitLevelModules();
    // Builds a TModule over the TView component of the given component's
    // object, lists it, injects it and initialises it.
    template <typename TModule, typename TView>
    TModule* AddModule(platform::Component* component) {
        TView* view = component->gameObject()->GetComponent<TView>();
        if (!view) {
            MissingModuleView(*component, core::TypeName::Of<TView>());
        }
        auto module = std::make_unique<TModule>(view);
        TModule* added = module.get();
        _levelModules.push_back(std::move(module));
        _injector->Inject(added);
        added->Initialize();
        return added;
    }
    // Disposes every module in the order added and empties the list.
    void DisposeLevelModules();

    level::GameManager* GameManager() const { return _gameManager.get(); }
    level::PlayerController* PlayerController() const { return _playerController.get(); }
    const std::vector<std::unique_ptr<level::Module<>>>& LevelModules() const {
        return _levelModules;
    }
    // The first level module of the kind, or nullptr.
    template <typename TModule>
    const TModule* FindModule() const {
        for (const auto& module : _levelModules) {
            if (const auto* found = dynamic_cast<const TModule*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The play the game's state machine is in, or nullptr when it is in
    // another state (or there is no game).
    static const GamePlayState* Current(const core::Context* game);

private:
    void CheckGameView() const;
    void OnLevelViewDestroyed();
    [[noreturn]] static void MissingModuleView(const platform::Component& component,
                                               const std::string& viewType);

    core::Injector* _injector = nullptr;
    core::Context* _context = nullptr;
    ui::GameView* _gameView = nullptr;
    ui::HudManager* _hudManager = nullptr;
    GameConfig* _config = nullptr;
    level::LevelView* _levelView = nullptr;
    BELLHOP_INJECT(GamePlayState, GameState, &GamePlayState::_injector, &GamePlayState::_context,
                   &GamePlayState::_gameView, &GamePlayState::_hudManager, &GamePlayState::_config,
                   &GamePlayState::_levelView)

    std::unique_ptr<level::GameManager> _gameManager;
    std::unique_ptr<level::PlayerController> _playerController;
    std::vector<std::unique_ptr<level::Module<>>> _levelModules;
    std::unique_ptr<ui::PlayScreens> _screens;
    std::unique_ptr<ui::PlaySounds> _sounds;
};

}  // namespace bellhop::game
