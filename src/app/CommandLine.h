#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bellhop::app {

// What the player asked for on the command line.
struct Options {
    enum class Mode {
        Play,
        Headless,
        Screenshot,
        BenchRender,
        Validate,
        Balance,
        Help,
        Version,
        Reset
    };

    Mode mode = Mode::Play;
    std::optional<float> seconds;
    std::optional<int> seed;
    std::optional<int> frames;
    std::optional<std::string> dataDir;
    // The content folder to play (default: the game's content/).
    std::optional<std::string> contentDir;
    std::optional<std::string> scriptFile;
    std::optional<std::string> reportFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> validateDir;
    // How the simulated store SDK behaves: "ok", "start-fails", "no-video"
    // or "closes-early".
    std::optional<std::string> store;
    // Headless and screenshot runs confirm the launch panel by themselves
    // unless this asks to leave it up (for a script to press).
    bool launchPanel = false;
    // Where `balance` writes its report (--out).
    std::optional<std::string> outDir;
    // The wall-clock date the game starts at (--now), for runs that must
    // store the same dates every time.
    std::optional<std::chrono::system_clock::time_point> now;
    // Where to write every stored key and value at the end (--dump-settings).
    std::optional<std::string> dumpSettingsFile;
    // The autopilot plays (--autoplay).
    bool autoplay = false;
    // No sound this run (--mute): no audio device is opened.
    bool mute = false;
    int width = 720;
    int height = 1280;
};

// A command line that cannot be used: the message names the argument.
struct CommandLineError {
    std::string message;
};

class CommandLine {
public:
    // Parses argv[1..]; on a bad command line returns the error instead.
    static std::optional<Options> Parse(const std::vector<std::string>& args,
                                        CommandLineError& error);
    static std::string Usage();
};

}  // namespace bellhop::app
