#include "game/GamePlayState.h"

#include <glm/vec3.hpp>
#include <string>

#include "core/DeferredRelease.h"
#include "game/GameStateManager.h"
#include "level/GameManager.h"
#include "level/camera/CameraController.h"
#include "level/cash/CashModule.h"
#include "level/cash/CashModuleView.h"
#include "level/entity/EntityModule.h"
#include "level/entity/EntityModuleView.h"
#include "level/guide/GuideModule.h"
#include "level/guide/GuideView.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerModel.h"
#include "level/reception/ReceptionModule.h"
#include "level/reception/ReceptionModuleView.h"
#include "level/toilet/ToiletModule.h"
#include "level/toilet/ToiletModuleView.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityModule.h"
#include "level/utility/UtilityModuleView.h"
#include "platform/BellhopError.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "ui/gameplay/PlayScreens.h"
#include "ui/notifications/UINotificationModule.h"
#include "ui/notifications/UINotificationModuleView.h"
#include "ui/sound/PlaySounds.h"
#include "ui/sprites/UISpritesModule.h"
#include "ui/sprites/UISpritesModuleView.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::game {

GamePlayState::GamePlayState() {
    _levelModules.reserve(8);
}

GamePlayState::~GamePlayState() {
    // Play torn down without Dispose (the game closing mid-play): the
    // player's current state may stand on a spot a module owns, and leaves
    // it as the player controller goes, so the player goes first; the
    // screens read the player and the places, so they close before both.
    if (_sounds) {
        _sounds->Close();
    }
    if (_screens) {
        _screens->Close();
    }
    _playerController.reset();
    _levelModules.clear();
}

void GamePlayState::CheckGameView() const {
    const char* missing = !_gameView->PlayerView         ? "PlayerView"
                          : !_gameView->CameraController ? "CameraController"
                          : !_gameView->Joystick         ? "Joystick"
                                                         : nullptr;
    if (missing) {
        throw platform::BellhopError(std::string("The game view on ") +
                                     _gameView->gameObject()->Path() + " has no " + missing +
                                     ": a hotel cannot be played");
    }
}

void GamePlayState::MissingModuleView(const platform::Component& component,
                                      const std::string& viewType) {
    throw platform::BellhopError(component.gameObject()->Path() + " has no " + viewType +
                                 ": its level module cannot be added");
}

void GamePlayState::Initialize() {
    CheckGameView();
    _gameManager = std::make_unique<level::GameManager>(*_config);
    _context->Install(_gameManager.get());
    GameModel* model = _gameManager->Model();

    const PlayerConfig* character = _config->PlayersMap.Get(model->Player);
    if (!character) {
        character = _config->PlayersMap.Get(0);
    }
    if (!character) {
        throw platform::BellhopError("The configuration has neither the saved character " +
                                     std::to_string(model->Player) +
                                     " nor character 0 to fall back on");
    }
    level::PlayerView* playerView = _gameView->PlayerView;
    _playerController = std::make_unique<level::PlayerController>(
        playerView, std::make_unique<level::PlayerModel>(*character, *_config, *_gameManager),
        *_context);
    _gameManager->Player = _playerController.get();

    playerView->transform()->SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    platform::Transform* start = _levelView->PlayerStartPoint();
    playerView->transform()->SetPosition(start ? start->position() : glm::vec3(0.0f));

    _gameView->CameraController->SetTarget(playerView->transform());
    _gameView->CameraController->SetEnabled(true);

    InitLevelModules();
    Subscriptions += _levelView->ON_DESTROY().Connect(this, &GamePlayState::OnLevelViewDestroyed);

    _screens = std::make_unique<ui::PlayScreens>(*_hudManager, *_gameManager);
    _screens->Open();
    _sounds = std::make_unique<ui::PlaySounds>(*_gameManager);
    _sounds->Open();

    // Activated first: a stick that wakes now resets its flag to visible,
    // which would hide the saved setting.
    _gameView->Joystick->gameObject()->SetActive(true);
    _gameView->Joystick->Visibility(model->JoystickVisibility);

    _playerController->SwitchToState(std::make_unique<level::PlayerIdleState>());
}

const GamePlayState* GamePlayState::Current(const core::Context* game) {
    const auto* machine = game ? game->Find<GameStateManager>() : nullptr;
    return machine ? dynamic_cast<const GamePlayState*>(machine->Current()) : nullptr;
}

void GamePlayState::InitLevelModules() {
    // In this order: reception, entities, toilets and utility over the level
    // view; cash, progress sprites, notifications and the guide over the
    // game view.
    AddModule<level::ReceptionModule, level::ReceptionModuleView>(_levelView);
    AddModule<level::EntityModule, level::EntityModuleView>(_levelView);
    AddModule<level::ToiletModule, level::ToiletModuleView>(_levelView);
    AddModule<level::UtilityModule, level::UtilityModuleView>(_levelView);
    AddModule<level::CashModule, level::CashModuleView>(_gameView);
    AddModule<ui::UISpritesModule, ui::UISpritesModuleView>(_gameView);
    AddModule<ui::UINotificationModule, ui::UINotificationModuleView>(_gameView);
    // Last: the guide reads every place the others made.
    AddModule<level::GuideModule, level::GuideView>(_gameView);
}

void GamePlayState::OnLevelViewDestroyed() {
    // The hotel scene goes while still played (the game is closing): the
    // places let go of its views now, before the scene frees them.
    _levelView->ON_DESTROY().Remove(this, &GamePlayState::OnLevelViewDestroyed);
    // The player may stand on a spot of a place that goes now.
    if (_playerController) {
        _playerController->Dispose();
    }
    for (const auto& module : _levelModules) {
        module->End();
    }
    _levelModules.clear();
    core::DeferredRelease::Collect();
}

void GamePlayState::Dispose() {
    _gameView->CameraController->SetEnabled(false);
    DisposeLevelModules();
    if (_sounds) {
        _sounds->Close();
    }
    if (_screens) {
        _screens->Close();
    }
    _gameView->Joystick->gameObject()->SetActive(false);
    if (_playerController) {
        _playerController->Dispose();
    }
    if (_gameManager) {
        _context->Uninstall(_gameManager.get());
    }
    // The hotel change may come from inside the player's or a screen's own
    // code: both are freed at the end of the frame.
    if (_screens) {
        core::DeferredRelease::Park(std::move(_screens));
    }
    if (_sounds) {
        core::DeferredRelease::Park(std::move(_sounds));
    }
    if (_playerController) {
        core::DeferredRelease::Park(std::move(_playerController));
    }
    if (_gameManager) {
        core::DeferredRelease::Park(std::move(_gameManager));
    }
}

void GamePlayState::DisposeLevelModules() {
    for (const auto& module : _levelModules) {
        module->End();
    }
    for (auto& module : _levelModules) {
        core::DeferredRelease::Park(std::move(module));
    }
    _levelModules.clear();
}

}  // namespace bellhop::game
