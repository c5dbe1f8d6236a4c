#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/InputScript.h"

namespace bellhop::app {

class GameRuntime;

// Runs the real game without a window: the launch scene, the real frame loop
// at a fixed step and the real content, with scripted input, for a number of
// game seconds; then writes the report.
class HeadlessRunner {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    struct Options {
        float seconds = 60.0f;
        std::optional<InputScript> script;
        std::optional<std::filesystem::path> reportFile;
        bool printReport = false;
        // The autopilot plays instead of a script.
        bool autoplay = false;
    };

    // Returns the process exit code.
    static int Run(GameRuntime& runtime, Options options, std::ostream& out);
};

}  // namespace bellhop::app
