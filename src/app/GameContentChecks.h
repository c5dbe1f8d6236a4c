#pragma once

#include <string>
#include <vector>

namespace bellhop::app {

// The game's own rules for content that loads: the configuration is there,
// the launch and gameplay scenes start the game, and the root configuration
// and each hotel's level table keep every hotel playable to its last level,
// and the sound table gives every event the game cues a sound.
// Runs on the content under platform::Resources' root with its registry. A
// file that does not load is left to the platform's validator, which has
// reported it already. A build list of one scene is not a game and gets no
// game rules.
class GameContentChecks {
public:
    // Appends one message per broken rule, naming the file, the object path
    // or field, and what is wrong.
    static void Check(std::vector<std::string>& errors);
};

}  // namespace bellhop::app
