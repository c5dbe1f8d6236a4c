#pragma once

#include <string>
#include <vector>

namespace bellhop::app {

// The rules one hotel scene must keep: a level view the game can find, the
// areas that make its level table, places that belong to those areas, level
// tables the place models can read, and progress enough to complete every
// level in turn. The places are found through the records that the scene's
// components name, so any place view that holds its record is seen.
class HotelContentChecks {
public:
    // The hotel whose scene is scenes/<sceneName>.json. A scene that does not
    // build is skipped (the platform's validator reports it).
    static void Check(const std::string& sceneName, std::vector<std::string>& errors);
};

}  // namespace bellhop::app
