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
    };

    // Returns the process exit code: 1 when the report cannot be saved, or
    // when the run never reached play (the content did not load, the splash
    // screen outlasted the run); the reason goes to errors in one line.
    static int Run(GameRuntime& runtime, Options options, std::ostream& out, std::ostream& errors);
    // The same, with errors to stderr.
    static int Run(GameRuntime& runtime, Options options, std::ostream& out);
};

}  // namespace bellhop::app
