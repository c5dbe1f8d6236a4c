#pragma once

#include <filesystem>
#include <iosfwd>

namespace bellhop::app {

// How the content plays: the autopilot plays each hotel from a fresh save
// for up to `secondsPerHotel` game seconds (or until it has taken the
// elevator on), and the report says, per hotel, when each level was reached,
// the income per minute (overall and at each level), the cash minute by
// minute and when the elevator was taken; then it plays each hotel again
// beside a player who watches every shop ad as soon as it is offered, and
// says what that does to the times. Writes DIR/balance.json and DIR/balance.svg; a progress bar
// shows on a terminal.
class BalanceReport {
public:
    struct Options {
        std::filesystem::path outDir;
        float secondsPerHotel = 4200.0f;
        int seed = 1;
        // The content played (empty: the game's own).
        std::filesystem::path contentRoot;
    };

    // Returns the process exit code; problems are said on `out`.
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace bellhop::app
