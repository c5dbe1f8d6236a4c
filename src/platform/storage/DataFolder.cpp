/*
 * Chooses, checks and creates the folder for the game's written data. Resolve picks the path from
 * the override or the environment, Prepare builds on it and creates the folder, and UsageProblem
 * inspects a candidate without creating it. Resolve and Prepare throw BellhopError on failure,
 * while UsageProblem returns the reason as text.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/BellhopError.h"

namespace bellhop::platform {

namespace fs = std::filesystem;

namespace {

// An absolute folder from the environment, or an empty path.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    // A relative value counts as unset, so Resolve goes on to its next choice.
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path DataFolder::Resolve(const fs::path& overridePath) {
    // A relative override is taken from the current directory, unlike a relative variable.
    if (!overridePath.empty()) {
        std::error_code error;
        fs::path absolute = fs::absolute(overridePath, error);
        if (error) {
            throw BellhopError("cannot use data folder " + overridePath.string() + ": " +
                               error.message());
        }
        return absolute.lexically_normal();
    }
    if (fs::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return (dataHome / kFolderName).lexically_normal();
    }
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return (home / ".local" / "share" / kFolderName).lexically_normal();
    }
    throw BellhopError(
        "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder; "
        "pass --data-dir");
}

std::optional<std::string> DataFolder::UsageProblem(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error).lexically_normal();
    if (error) {
        return error.message();
    }
    // From the folder up to the first thing that exists: a folder to create
    // it in, or a file or dangling link in the way.
    for (fs::path path = absolute; !path.empty(); path = path.parent_path()) {
        // With only "/a" present, "/a/b/c" steps past c and b, then "/a" decides: a folder gives
        // no problem, a file gives "it lies below the file /a".
        const fs::file_status link = fs::symlink_status(path, error);
        if (link.type() == fs::file_type::not_found) {
            // The root is its own parent; without this stop the loop would never end there.
            if (path == path.parent_path()) {
                break;
            }
            continue;
        }
        const bool self = path == absolute;
        // The status in link describes the link itself while exists follows it, so the pair finds
        // a link whose target is missing.
        if (fs::is_symlink(link) && !fs::exists(path, error)) {
            return (self ? std::string("it is") : path.string() + " is") + " a link to nothing (" +
                   fs::read_symlink(path, error).string() + ")";
        }
        if (!fs::is_directory(path, error)) {
            return self ? std::string("it is a file, not a folder")
                        : "it lies below the file " + path.string();
        }
        return std::nullopt;
    }
    return std::nullopt;
}

fs::path DataFolder::Prepare(const fs::path& overridePath) {
    const fs::path folder = Resolve(overridePath);
    std::error_code error;
    // Gives no error when the folder is already there, so repeated calls work.
    fs::create_directories(folder, error);
    if (error) {
        throw BellhopError("cannot create data folder " + folder.string() + ": " + error.message());
    }
    if (!fs::is_directory(folder, error)) {
        throw BellhopError("data folder " + folder.string() + " is not a folder");
    }
    return folder;
}

}  // namespace bellhop::platform
