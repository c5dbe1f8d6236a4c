#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bellhop::platform {

// What the game asks about the application and the device it runs on, and
// the run settings it asks the front end for. The window's play loop applies
// the frame rate and background settings to the window every frame; vertical
// sync stays off there (its frame limiter paces).
class Application {
public:
    // Stored-settings key of the device identifier.
    static constexpr std::string_view kDeviceIdentifierKey = "device_unique_identifier";

    // The build's version, such as "0.1.0".
    static std::string_view Version();
    // Development builds show the developer tools and log more.
    static bool IsDevelopmentBuild();

    // Frames per second the front end aims for; 0 or less means no cap of
    // its own (the display's pace with sync on, as fast as possible without).
    // Starts at -1.
    static int32_t TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int32_t framesPerSecond) { _targetFrameRate = framesPerSecond; }
    // Display refreshes per frame: 0 is no vertical sync. Starts at 1;
    // negative values are taken as 0.
    static int32_t VSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int32_t count) { _vSyncCount = count < 0 ? 0 : count; }
    // Whether the game goes on while its window is in the background. Starts
    // false.
    static bool RunInBackground() { return _runInBackground; }
    static void SetRunInBackground(bool run) { _runInBackground = run; }

    // The data folder (DataFolder::Prepare), set once by main(). Throws
    // BellhopError when read before it was set.
    static const std::filesystem::path& DataFolderPath();
    static void SetDataFolderPath(std::filesystem::path folder);

    // A random UUID (version 4, lower-case text) made on first use and kept
    // in the current stored settings under kDeviceIdentifierKey; the same
    // text comes back from then on. Making it saves the store. Throws
    // BellhopError when no stored settings are open.
    static std::string DeviceUniqueIdentifier();

    // The operating system and machine, such as "Linux x86_64".
    static std::string DeviceModel();

    // Asks the front end to end the run after the current frame (the game's
    // quit: the launch panel's reject, the store's exit dialog).
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    // Runners clear it when a new run starts.
    static void ClearQuitRequest() { _quitRequested = false; }

private:
    static inline int32_t _targetFrameRate = -1;
    static inline int32_t _vSyncCount = 1;
    static inline bool _runInBackground = false;
    static inline bool _quitRequested = false;
};

}  // namespace bellhop::platform
