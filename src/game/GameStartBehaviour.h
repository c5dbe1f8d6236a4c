#pragma once

#include <memory>

#include "core/BehaviourComponent.h"
#include "ui/hud/GameFlow.h"

namespace bellhop::core {
class Context;
class Injector;
class Timer;
}  // namespace bellhop::core

namespace bellhop::ui {
class HudManager;
}

namespace bellhop::game {

class GameStateManager;
class LoginManager;
class ResourcesManager;

// The game's entry point, on the start-up object of the Gameplay scene. When
// its scene starts it sets up the frame loop, builds the root context with the
// long-lived services (and every component of its own object, the game view
// among them) and starts the game state machine; then it hands every frame,
// late frame and fixed step to the timer.
//
// It owns the timer, the root context, the injector and the managers for the
// whole run. The start-up object survives every scene change.
class GameStartBehaviour : public core::BehaviourComponent {
public:
    GameStartBehaviour();
    ~GameStartBehaviour() override;

    // The root context, once started.
    core::Context* Context() const { return _rootContext; }
    core::Timer* Timer() const { return _timer.get(); }
    GameStateManager* StateManager() const { return _gameStateManager.get(); }

    // Leaves the current game state, disposes the root context and starts
    // again from scratch. What it lets go of is freed at the end of the
    // frame, so it may be called from a button of a screen.
    void Reload();

protected:
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void StartUp();
    void ReleaseServices();

    // Declared so that the timer goes last.
    std::unique_ptr<core::Timer> _timer;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<LoginManager> _loginManager;
    std::unique_ptr<ResourcesManager> _resourcesManager;
    std::unique_ptr<ui::GameFlow> _gameFlow;
    std::unique_ptr<ui::HudManager> _hudManager;
    std::unique_ptr<GameStateManager> _gameStateManager;
    core::Context* _rootContext = nullptr;
};

}  // namespace bellhop::game
