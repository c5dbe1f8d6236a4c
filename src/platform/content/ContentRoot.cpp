/*
 * Picks the game's content folder and records the places looked at, so that a failure can name
 * them. The Find that takes only the command line collects the process's own facts into a Sources
 * and passes it to the other Find, which makes the choice. The file system is asked through
 * error_code overloads, so a query that fails counts as "not there" instead of throwing.
 */
#include "platform/content/ContentRoot.h"

#include <cstdlib>
#include <system_error>

#ifndef BELLHOP_DATA_FROM_BINDIR
#define BELLHOP_DATA_FROM_BINDIR "../share/bellhop"
#endif

namespace bellhop::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = "GameConfig.json";

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool HoldsContent(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path / kMarker, error);
}

fs::path Absolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // Normalising works on the text alone: "/usr/games/../share" becomes "/usr/share" without
    // following links. If the absolute path cannot be told, the given one is normalised instead.
    return (error ? path : absolute).lexically_normal();
}

std::string Tried(const std::vector<fs::path>& tried) {
    std::string text;
    for (const fs::path& place : tried) {
        text += text.empty() ? "" : ", ";
        text += place.string();
    }
    return text;
}

// An override the player gave: it is used as it is, or it is the error.
ContentRoot::Found Override(const fs::path& folder, const std::string& source) {
    ContentRoot::Found found;
    found.tried.push_back(Absolute(folder));
    if (IsFolder(folder)) {
        found.root = found.tried.back();
    } else {
        found.error = source + ": " + folder.string() + " is not a folder";
    }
    return found;
}

}  // namespace

fs::path ContentRoot::DataFromExecutable() {
    return fs::path(BELLHOP_DATA_FROM_BINDIR);
}

ContentRoot::Found ContentRoot::Find(const Sources& sources) {
    if (sources.commandLine) {
        return Override(*sources.commandLine, "--content");
    }
    if (sources.environment) {
        return Override(*sources.environment, "BELLHOP_CONTENT");
    }
    Found found;
    if (!sources.executable.empty()) {
        const fs::path folder = Absolute(sources.executable).parent_path();
        for (const fs::path& candidate :
             {folder / DataFromExecutable() / "content", folder / ".." / "content"}) {
            // With the default data path, /usr/games/bellhop gives
            // /usr/games/../share/bellhop/content, kept as /usr/share/bellhop/content. An absolute
            // data path would replace the folder in front of it, as joining paths does.
            found.tried.push_back(candidate.lexically_normal());
            if (HoldsContent(found.tried.back())) {
                found.root = found.tried.back();
                return found;
            }
        }
    }
    found.error = "no game content found (looked for " + std::string(kMarker) + " in " +
                  (found.tried.empty() ? std::string("no place: the executable's folder is unknown")
                                       : Tried(found.tried)) +
                  "); set BELLHOP_CONTENT or pass --content DIR";
    return found;
}

ContentRoot::Found ContentRoot::Find(const std::optional<fs::path>& commandLine) {
    Sources sources;
    sources.commandLine = commandLine;
    // A variable set to nothing counts as unset; taken as an override, it would stop the search
    // with an error.
    if (const char* value = std::getenv("BELLHOP_CONTENT"); value && *value) {
        sources.environment = fs::path(value);
    }
    sources.executable = Executable();
    return Find(sources);
}

fs::path ContentRoot::Executable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An empty result makes Find skip both places beside the executable and say that its folder is
    // unknown.
    return error ? fs::path() : self;
}

}  // namespace bellhop::platform
