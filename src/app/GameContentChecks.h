#pragma once

#include <string>
#include <vector>

namespace bellhop::app {

// The game's own rules for content that loads: what the root configuration
// and each hotel's level table must keep for every hotel to be playable to
// its last level. Runs on the content under platform::Resources' root with
// its registry. A file that does not load is left to the platform's
// validator, which has reported it already.
class GameContentChecks {
public:
    // Appends one message per broken rule, naming the file, the object path
    // or field, and what is wrong.
    static void Check(std::vector<std::string>& errors);
};

}  // namespace bellhop::app
