#include "app/GameRuntime.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "ads/KestoSDK.h"
#include "app/ContentTypes.h"
#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "game/GameLoadLevelState.h"
#include "game/GameStartBehaviour.h"
#include "level/GameManager.h"
#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundTable.h"
#include "platform/content/ContentPacks.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "utilities/MathUtil.h"

namespace bellhop::app {

void GameRuntime::FirstErrorSink::operator()(platform::LogLevel level,
                                             std::string_view message) const {
    // Keeps the first line of the first message at Error level or above; once something is noted,
    // later errors leave it alone. An error reading "load failed", a line break and details is
    // noted as "load failed".
    if (level >= platform::LogLevel::Error && watch->first.empty()) {
        watch->first = std::string(message.substr(0, message.find('\n')));
    }
    if (watch->previous) {
        watch->previous(level, message);
    } else {
        platform::LogSink::WriteToStandardError(level, message);
    }
}

namespace {

// The hotels are the build list's scenes after the launch and gameplay scenes.
constexpr int kFirstHotelScene = game::GameLoadLevelState::kFirstHotel;

// The scene of the hotel the saved game plays parses (as the level state
// will pick it). Content without hotels (a scene to look at) has none to
// check, and a configuration that cannot be read is reported by the start.
void CheckHotelStarts() {
    const int count = platform::SceneManager::sceneCountInBuildSettings();
    if (count <= kFirstHotelScene) {
        return;
    }
    std::unique_ptr<game::GameConfig> config;
    try {
        config = game::GameConfig::Load();
    } catch (const platform::BellhopError&) {
        return;
    }
    if (!config) {
        return;
    }
    const int hotel =
        game::GameLoadLevelState::ClampHotel(game::GameModel::SavedHotel(*config), count);
    // A hotel the browser downloads on travel is checked when it loads.
    if (!platform::ContentPacks::IsAwaited(platform::SceneManager::buildScenes()[hotel])) {
        platform::SceneManager::CheckScene(hotel);
    }
}

}  // namespace

void GameRuntime::CheckContentStarts() {
    const std::vector<std::string> scenes = platform::SceneManager::ReadBuildList();
    if (scenes.empty()) {
        throw platform::ContentError(platform::Resources::DisplayName("build", ".json") +
                                     ": the build list names no scene");
    }
    // The hotels are read one at a time: the saved game's once the store is
    // open (CheckHotelStarts), the others when the player travels to them.
    const size_t starting = std::min(scenes.size(), static_cast<size_t>(kFirstHotelScene));
    for (size_t index = 0; index < starting; ++index) {
        if (!platform::ContentPacks::IsAwaited(scenes[index])) {
            platform::Resources::LoadDocument("scenes/" + scenes[index], true);
        }
    }
}

GameRuntime::GameRuntime(const Options& options)
    : _fixedClock(options.fixedClock), _confirmLaunch(options.confirmLaunch) {
    ads::SimulatedStoreSdk::OverrideBehaviour(options.store);
    ads::KestoSDK::ResetCallCounts();
    ads::ADManager::ResetCashRewarded();
    RegisterContentTypes(_registry);
    platform::Resources::SetRoot(options.contentRoot.empty() ? platform::Resources::DefaultRoot()
                                                             : options.contentRoot);
    platform::Resources::SetRegistry(&_registry);
    try {
        CheckContentStarts();
    } catch (...) {
        platform::Resources::UnloadAll();
        platform::Resources::SetRegistry(nullptr);
        throw;
    }

    // The first error is what a run that never reached play reports.
    _errorWatch = std::make_shared<ErrorWatch>();
    _errorWatch->previous = platform::LogSink::SetSink(FirstErrorSink{_errorWatch});
    try {
        _dataFolder =
            platform::DataFolder::Prepare(options.dataDir.value_or(std::filesystem::path()));
        platform::Application::SetDataFolderPath(_dataFolder);
        _folderLock = platform::DataFolderLock::Acquire(_dataFolder);
        _settings = platform::StoredSettings::Open(_dataFolder);
        CheckHotelStarts();
    } catch (...) {
        _settings.reset();
        StopWatchingErrors();
        platform::Resources::UnloadAll();
        platform::Resources::SetRegistry(nullptr);
        throw;
    }

    if (options.seed) {
        utilities::MathUtil::InitSeed(*options.seed);
    }
    if (_fixedClock) {
        platform::Time::SetClock(&_clock);
    }
    platform::Time::Reset();
    _world = std::make_unique<platform::World>();
    platform::SceneManager::Bind(_world.get());
    _events = std::make_unique<platform::EventSystem>();
    _events->MakeCurrent();
    if (!options.mute) {
        // Content without a sound table plays silent.
        if (const auto* table =
                platform::Resources::Load<platform::SoundTable>(platform::SoundTable::kPath)) {
            platform::Audio::Options audio;
            audio.device = options.audioDevice;
#if defined(__EMSCRIPTEN__)
            // The page's audio runs on the main thread between frames.
            audio.bufferFrames = 1024;
#endif
            _audio = platform::Audio::Start(*table, audio);
        }
    }
}

GameRuntime::~GameRuntime() {
    // Scenes first: their destroy hooks may still write settings.
    platform::SceneManager::Bind(nullptr);
    _world.reset();
    core::DeferredRelease::Collect();
    _events.reset();
    _audio.reset();
    platform::Resources::UnloadAll();
    platform::Resources::SetRegistry(nullptr);
    if (_fixedClock) {
        platform::Time::SetClock(nullptr);
    }
    platform::Input::ReleaseAll();
    try {
        _settings->Flush();
    } catch (const std::exception& error) {
        platform::LogSink::Write(platform::LogLevel::Error,
                                 std::string("saving the settings at exit: ") + error.what());
    }
    StopWatchingErrors();
}

const std::string& GameRuntime::firstError() const {
    return _errorWatch->first;
}

void GameRuntime::StopWatchingErrors() {
    // SetSink hands back the sink it replaces, so the old one goes in first and the replaced one
    // is then examined.
    platform::LogSink::Sink current = platform::LogSink::SetSink(_errorWatch->previous);
    const FirstErrorSink* ours = current.target<FirstErrorSink>();
    if (!ours || ours->watch != _errorWatch) {
        // A sink installed after ours (a test's) stays; ours goes on passing
        // lines through, owning what it needs.
        platform::LogSink::SetSink(std::move(current));
    }
}

bool GameRuntime::IsPlaying() const {
    const core::Context* context = GameContext();
    return context && context->Find<level::GameManager>();
}

void GameRuntime::Start() {
    // The quit request is static: one left by an earlier runtime in the same process would stop
    // this run before its first frame.
    platform::Application::ClearQuitRequest();
    platform::SceneManager::LoadScene(0, platform::LoadSceneMode::Single);
}

bool GameRuntime::QuitRequested() const {
    return platform::Application::QuitRequested();
}

void GameRuntime::Frame(float deltaTime) {
    if (_fixedClock) {
        // Whole milliseconds from the running total, so rounding never drifts.
        _clock.Set(static_cast<int32_t>(std::llround((_gameSeconds + deltaTime) * 1000.0)));
    }
    if (_audio) {
        _audio->Advance(deltaTime);
    }
    _world->Frame(deltaTime);
    if (_confirmLaunch) {
        // The panel is up once the manager has started (its first frame).
        if (ads::ADManager* manager = ads::ADManager::Live(); manager && manager->isStarted()) {
            manager->Confirm();
            _confirmLaunch = false;
        }
    }
    platform::Input::EndFrame();
    core::DeferredRelease::Collect();
    // A save that failed on a full disk is tried again when its delay is up.
    _settings->RetryIfDue();
    _gameSeconds += deltaTime;
    ++_frames;
}

core::Context* GameRuntime::GameContext() const {
    // A search that found nothing is remembered too, which is why a separate flag is needed beside
    // the pointer. A changed structure version forces a new search before the old pointer is used
    // again.
    if (!_startUpKnown || _startUpVersion != platform::GameObject::StructureVersion()) {
        _startUp = FindStartUp();
        _startUpVersion = platform::GameObject::StructureVersion();
        _startUpKnown = true;
    }
    return _startUp ? _startUp->Context() : nullptr;
}

game::GameStartBehaviour* GameRuntime::FindStartUp() const {
    // The content has one start-up object.
    for (const auto& scene : _world->scenes()) {
        for (const auto& root : scene->roots()) {
            if (auto* startUp = root->GetComponentInChildren<game::GameStartBehaviour>(true)) {
                return startUp;
            }
        }
    }
    return nullptr;
}

}  // namespace bellhop::app
