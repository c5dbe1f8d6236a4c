#pragma once

#include <string_view>

namespace bellhop::platform {

// The browser build downloads a later hotel's files when a scene of it is
// first loaded, not with the page: the content's packs.json (written by the
// build) names each downloaded scene's files. Elsewhere there is no
// packs.json and every scene is present.
class ContentPacks {
public:
    enum class State { Present, Downloading, Failed };

    // Where the scene's files stand. The first call for a scene whose files
    // are missing starts their download; a call after a failure starts it
    // again.
    static State Prepare(std::string_view scene);

    // Whether the scene's files are downloaded on demand and not here yet:
    // start-up checks leave such a scene to its download.
    static bool IsAwaited(std::string_view scene);
};

}  // namespace bellhop::platform
