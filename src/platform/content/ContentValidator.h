#pragma once

#include <string>
#include <vector>

namespace bellhop::platform {

// Checks the content under Resources::Root() the way the game loads it:
// the build list, every scene it names (and any other scene file), every
// prefab, the texts (every key in every language, every key a text of a
// scene or prefab names), and every other JSON file as a record. Every error is collected;
// each message names its file, and the object path and field where there is
// one. Game-level rules are checked on top of this by the game's validator.
class ContentValidator {
public:
    static std::vector<std::string> Validate();
};

}  // namespace bellhop::platform
