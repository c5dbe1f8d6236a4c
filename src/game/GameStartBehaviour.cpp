#include "game/GameStartBehaviour.h"

#include <utility>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "core/Timer.h"
#include "game/GameInitializeState.h"
#include "game/GameLoadLevelState.h"
#include "game/GameStateManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"
#include "records/LoginManager.h"
#include "ui/hud/HudManager.h"
#include "uikit/ResourcesManager.h"

namespace bellhop::game {

GameStartBehaviour::GameStartBehaviour() = default;

GameStartBehaviour::~GameStartBehaviour() = default;

void GameStartBehaviour::OnStart() {
    // Scenes are unloaded and loaded under the start-up object; it stays,
    // with everything that shares its root (the screens, the player, the
    // camera).
    platform::GameObject* root = gameObject();
    while (root->parent()) {
        root = root->parent();
    }
    if (platform::Scene* scene = root->scene()) {
        scene->world().DontDestroyOnLoad(root);
    }
    StartUp();
}

void GameStartBehaviour::StartUp() {
    _timer = std::make_unique<core::Timer>();

    platform::Application::SetTargetFrameRate(60);
    platform::Application::SetVSyncCount(0);
    platform::Application::SetRunInBackground(true);

    _context = std::make_unique<core::Context>();
    _injector = std::make_unique<core::Injector>(*_context);
    _gameStateManager = std::make_unique<GameStateManager>();
    _hudManager = std::make_unique<ui::HudManager>();
    _resourcesManager = std::make_unique<ResourcesManager>();
    _loginManager = std::make_unique<LoginManager>();
    // A hotel chosen on the hotels screen loads behind the splash screen.
    _gameFlow = std::make_unique<ui::GameFlow>(
        [this] { _gameStateManager->SwitchToState(std::make_unique<GameLoadLevelState>()); },
        [this] { Reload(); });
    _context->Install({_injector.get(), _gameStateManager.get(), _hudManager.get(),
                       _resourcesManager.get(), _loginManager.get(), _gameFlow.get()});
    for (const auto& component : gameObject()->components()) {
        _context->Install(component.get());
    }
    _context->Install(_timer.get());
    _context->ApplyInstall();

    _gameStateManager->SwitchToState<GameInitializeState>();
    _rootContext = _context.get();
}

void GameStartBehaviour::Reload() {
    _gameStateManager->Dispose();
    _context->Dispose();
    ReleaseServices();
    StartUp();
}

void GameStartBehaviour::ReleaseServices() {
    // Reload may run inside a callback of any of these (a button of a screen
    // the HUD manager owns, a tick of the timer): they are kept until the end
    // of the frame.
    _rootContext = nullptr;
    core::DeferredRelease::Park(std::move(_gameStateManager));
    core::DeferredRelease::Park(std::move(_hudManager));
    core::DeferredRelease::Park(std::move(_resourcesManager));
    core::DeferredRelease::Park(std::move(_loginManager));
    core::DeferredRelease::Park(std::move(_gameFlow));
    core::DeferredRelease::Park(std::move(_injector));
    core::DeferredRelease::Park(std::move(_context));
    core::DeferredRelease::Park(std::move(_timer));
}

void GameStartBehaviour::Update() {
    if (_timer) {
        _timer->Tick();
    }
}

void GameStartBehaviour::LateUpdate() {
    if (_timer) {
        _timer->PostTick();
    }
}

void GameStartBehaviour::FixedUpdate() {
    if (_timer) {
        _timer->FixedTick();
    }
}

}  // namespace bellhop::game
