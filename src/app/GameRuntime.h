#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ads/SimulatedStoreSdk.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::game {
class GameStartBehaviour;
}  // namespace bellhop::game

namespace bellhop::platform {
class Audio;
class DataFolderLock;
class EventSystem;
class GameObject;
class StoredSettings;
class World;
}  // namespace bellhop::platform

namespace bellhop::core {
class Context;
}

namespace bellhop::app {

// Everything a running game needs around its scenes: the stored settings in
// the data folder, the content root and its registered types, the world with
// its scene manager, the event system. Both the window and the headless
// runner drive one of these, frame by frame.
class GameRuntime {
public:
    struct Options {
        std::optional<std::filesystem::path> dataDir;
        // Empty: the content the game finds for itself (Resources::DefaultRoot).
        std::filesystem::path contentRoot;
        std::optional<int> seed;
        // Headless runs move the up-time clock by each frame's step, so game
        // time is exactly frames × step whatever the machine's speed.
        bool fixedClock = false;
        // Presses the launch panel's confirm after the first frame, for runs
        // without a player.
        bool confirmLaunch = true;
        // Plays the sound through the audio device (windowed and browser
        // play); without it the sounds are only counted.
        bool audioDevice = false;
        // No sound at all (--mute).
        bool mute = false;
        // Replaces the simulated store's authored behaviour.
        std::optional<ads::SimulatedStoreSdk::Behaviour> store;
    };

    // Throws BellhopError naming the data folder or content file that is
    // wrong, or saying that another game runs with the data folder. The content's build list and
    // scene files are read before the data folder is touched, so content that cannot start saves
    // nothing.
    explicit GameRuntime(const Options& options);

    // What the start refuses before the data folder is touched, on the
    // content Resources reads: the build list names a scene, and it and the
    // launch and gameplay scene files parse (the saved game's hotel is
    // checked once the store is open). Throws ContentError naming the file.
    // `validate` runs it too, so it never passes content play refuses at
    // start.
    static void CheckContentStarts();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;
    // Tears the scenes down, then flushes the stored settings.
    ~GameRuntime();

    // Opens the launch scene (build index 0).
    void Start();
    // Whether the game asked to quit (the launch panel's reject, the store's
    // exit dialog); runners stop after the frame.
    bool QuitRequested() const;
    // One frame of deltaTime seconds.
    void Frame(float deltaTime);

    platform::World& world() { return *_world; }
    platform::EventSystem& events() { return *_events; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    platform::StoredSettings& settings() { return *_settings; }
    // The game's root context once the start-up object is running, else nullptr.
    core::Context* GameContext() const;
    // Seconds of game time since Start.
    double gameSeconds() const { return _gameSeconds; }
    int64_t frames() const { return _frames; }
    // Whether a hotel is being played: the game's play state has its game
    // manager in the root context.
    bool IsPlaying() const;
    // The first error or exception logged since the runtime started, or "".
    const std::string& firstError() const;

private:
    std::filesystem::path _dataFolder;
    // Held from before the store opens until after its last save.
    std::unique_ptr<platform::DataFolderLock> _folderLock;
    std::unique_ptr<platform::StoredSettings> _settings;
    platform::ContentRegistry _registry;
    platform::ManualClock _clock;
    bool _fixedClock = false;
    std::unique_ptr<platform::World> _world;
    std::unique_ptr<platform::EventSystem> _events;
    std::unique_ptr<platform::Audio> _audio;
    bool _confirmLaunch = false;
    double _gameSeconds = 0.0;
    int64_t _frames = 0;
    // The log sink that notes the first error, in front of the one before.
    struct ErrorWatch {
        std::string first;
        platform::LogSink::Sink previous;
    };
    struct FirstErrorSink {
        std::shared_ptr<ErrorWatch> watch;
        void operator()(platform::LogLevel level, std::string_view message) const;
    };
    void StopWatchingErrors();
    std::shared_ptr<ErrorWatch> _errorWatch;
    // Where the start-up object was found, kept until the scenes' structure
    // changes: the autopilot asks for the context every frame, and a search
    // walks every object of the scenes in front of it.
    game::GameStartBehaviour* FindStartUp() const;
    mutable game::GameStartBehaviour* _startUp = nullptr;
    mutable uint64_t _startUpVersion = 0;
    mutable bool _startUpKnown = false;
};

}  // namespace bellhop::app
