#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bellhop::platform {

// Where the game keeps what it writes (stored settings): the override given
// with --data-dir, else $XDG_DATA_HOME/bellhop, else $HOME/.local/share/bellhop.
class DataFolder {
public:
    static constexpr std::string_view kFolderName = "bellhop";

    // The folder, made absolute, without touching the disk. An empty override
    // means none. A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    // Throws BellhopError when neither variable gives a folder.
    static std::filesystem::path Resolve(const std::filesystem::path& overridePath = {});

    // Resolve, then create the folder (and its parents) when missing. Throws
    // BellhopError naming the folder when it cannot be created or is not a
    // folder.
    static std::filesystem::path Prepare(const std::filesystem::path& overridePath = {});

    // Why a folder given by the player can never be a data folder, or
    // nothing: it is a file, lies below a file, or is a link to nothing.
    // Looks at the disk, changes nothing.
    static std::optional<std::string> UsageProblem(const std::filesystem::path& folder);
};

}  // namespace bellhop::platform
