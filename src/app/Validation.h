#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::app {

// `bellhop validate [DIR]`: loads every scene of the build list and every
// prefab and record under the content root, and checks the rules the game
// relies on; prints each failure with its file and object.
class Validation {
public:
    // Every failure found under the content root.
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
    // The same with the given types (the game's, plus any a tool adds).
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot,
                                          const platform::ContentRegistry& registry);
    // Prints the failures; 0 when there are none, 1 otherwise.
    static int Run(const std::filesystem::path& contentRoot, std::ostream& out);
};

}  // namespace bellhop::app
