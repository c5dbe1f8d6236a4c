#pragma once

#include <filesystem>
#include <string>

namespace bellhop::platform {

class AnimatorController;

// The loaded animator controllers, by resource path, each loaded once and
// shared by every animator that names it. Paths are files under the content
// root (Resources::Root(), "animations/Unit.controller.json"); absolute
// paths and paths that leave the root are refused with a ContentError.
class AnimationLibrary {
public:
    // Loads on first use; a broken file throws ContentError.
    static const AnimatorController& Controller(const std::string& path);
    // Forgets every controller. Animators keep pointers into the library,
    // so only call this when none is left (shutdown, tests).
    static void Clear();
    static std::filesystem::path Resolve(const std::string& path);
};

}  // namespace bellhop::platform
