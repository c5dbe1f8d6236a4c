#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bellhop::platform {

// Where the game's content folder is, found the way an installed program
// finds its data: nothing of the machine it was built on is compiled in.
//
// In order:
//  1. the folder given on the command line (--content), if any;
//  2. the folder in the BELLHOP_CONTENT environment variable, if set;
//  3. share/bellhop/content of the installation the executable sits in
//     (/usr/games/bellhop, /usr/bin/bellhop, or a moved copy of either);
//  4. the build tree's copy, a `content` folder one level above the
//     executable's folder (build/src/bellhop and build/tests/tests_x alike).
// The first two are the player's choice: when one names no folder, that is
// the error, and no other place is looked at. The last two must hold the
// game's GameConfig.json to count.
class ContentRoot {
public:
    struct Sources {
        std::optional<std::filesystem::path> commandLine;
        std::optional<std::filesystem::path> environment;
        // The running executable; empty when it cannot be told.
        std::filesystem::path executable;
    };
    struct Found {
        // The content folder, absolute; empty when none was found.
        std::filesystem::path root;
        // Every place looked at, in order.
        std::vector<std::filesystem::path> tried;
        // One line naming what is wrong and every place tried; empty when found.
        std::string error;
    };

    // The relative path from the executable's folder to the installation's
    // data folder ("../share/bellhop"), as the build configured it.
    static std::filesystem::path DataFromExecutable();

    static Found Find(const Sources& sources);
    // Find, with the environment variable and executable of this process.
    static Found Find(const std::optional<std::filesystem::path>& commandLine);
    // The running executable (/proc/self/exe), or empty.
    static std::filesystem::path Executable();
};

}  // namespace bellhop::platform
