/*
 * Settles which hotel to load, subscribes to sceneLoaded, and only then requests the load, so the
 * handler is in place when the scene arrives. The handler looks for the level view among the
 * scene's roots and hands control to play. The subscription id is kept between these steps, and
 * zero means not subscribed.
 */
#include "game/GameLoadLevelState.h"

#include <memory>
#include <string>

#include "game/GamePlayState.h"
#include "level/LevelView.h"
#include "platform/BellhopError.h"
#include "platform/content/LoadSceneMode.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "records/GameModel.h"
#include "ui/splash/SplashScreenHudMediator.h"

namespace bellhop::game {

// The handler captures this object, so it must not outlive it.
GameLoadLevelState::~GameLoadLevelState() {
    Unsubscribe();
}

// With 5 scenes, 0 gives 2 and 7 gives 4. With 2 scenes the upper bound would give 1, which is no
// hotel, so Initialize rejects such counts first.
int32_t GameLoadLevelState::ClampHotel(int32_t hotel, int32_t sceneCount) {
    if (hotel < kFirstHotel) {
        return kFirstHotel;
    }
    if (hotel >= sceneCount) {
        return sceneCount - 1;
    }
    return hotel;
}

void GameLoadLevelState::Initialize() {
    _hudManager->ShowAdditional<ui::SplashScreenHudMediator>();

    std::unique_ptr<GameModel> model = GameModel::Load(*_config);
    const int32_t sceneCount = platform::SceneManager::sceneCountInBuildSettings();
    if (sceneCount <= 2) {
        throw platform::BellhopError(
            "The build list holds no hotel scene: hotels are its scenes from index 2 on, and it "
            "has " +
            std::to_string(sceneCount) + " scenes");
    }
    _hotel = ClampHotel(model->Hotel, sceneCount);
    model->Hotel = _hotel;
    model->Save();

    // Entering again without Dispose would otherwise overwrite the first handler's id and leave it
    // subscribed.
    Unsubscribe();
    _sceneLoadedId = platform::SceneManager::sceneLoaded.Add(
        [this](platform::Scene* scene, platform::LoadSceneMode mode) {
            OnSceneLoaded(scene, mode);
        });

    // The chosen hotel's scene is unloaded too if it is loaded, so replaying the same hotel loads
    // it anew.
    for (int32_t index = 1; index < sceneCount; ++index) {
        platform::Scene* scene = platform::SceneManager::GetSceneByBuildIndex(index);
        if (scene && scene->isLoaded()) {
            platform::SceneManager::UnloadSceneAsync(scene);
        }
        // Only the hotel played keeps its parsed scene file in memory.
        if (index >= kFirstHotel && index != _hotel) {
            platform::SceneManager::ForgetScene(index);
        }
    }
    LoadScene();
}

void GameLoadLevelState::LoadScene() {
    platform::SceneManager::LoadScene(_hotel, platform::LoadSceneMode::Additive);
}

void GameLoadLevelState::OnSceneLoaded(platform::Scene* scene, platform::LoadSceneMode mode) {
    (void)mode;
    level::LevelView* levelView = nullptr;
    for (const auto& root : scene->roots()) {
        if ((levelView = root->GetComponent<level::LevelView>())) {
            break;
        }
    }
    if (!levelView) {
        throw platform::BellhopError("Scene " + scene->name() +
                                     " cannot be played: none of its root objects carries a "
                                     "LevelView");
    }
    // Installed before the switch because the play state has the level view injected.
    _context->Install(levelView);
    _gameStateManager->SwitchToState<GamePlayState>();
}

void GameLoadLevelState::Dispose() {
    Unsubscribe();
}

void GameLoadLevelState::Unsubscribe() {
    if (_sceneLoadedId != 0) {
        platform::SceneManager::sceneLoaded.Remove(_sceneLoadedId);
        _sceneLoadedId = 0;
    }
}

}  // namespace bellhop::game
