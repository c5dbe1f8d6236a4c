/*
 * Renames a file and its SQLite companions to a free name beside the original. MoveAside tries
 * candidates until the name and its companion names are unused, moves the main file first, then
 * gives the companions that exist the same new prefix. A name that gets taken between the check
 * and the main file's rename leads to the next number; other errors throw.
 */
#include "platform/storage/BrokenFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/BellhopError.h"

namespace bellhop::platform {

namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Looks at the link itself, so a dangling link counts as existing. So does a path whose status
// cannot be read for a reason other than being absent.
bool PathExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool AnyTaken(const fs::path& candidate) {
    if (PathExists(candidate)) {
        return true;
    }
    for (std::string_view suffix : BrokenFile::kCompanionSuffixes) {
        if (PathExists(WithSuffix(candidate, suffix))) {
            return true;
        }
    }
    return false;
}

// Renames without ever replacing the target. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two codes mean the flag or the call is not supported, and fall through to the plain
    // rename; others, EEXIST among them, go to the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // File systems without the no-replace flag: check first, then rename.
    if (PathExists(to)) {
        // The same code renameat2 gives for a taken name, so MoveAside handles both routes alike.
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

[[noreturn]] void MoveFailed(const fs::path& from, const fs::path& to, int error) {
    throw BellhopError("cannot move " + from.string() + " aside to " + to.string() + ": " +
                       std::strerror(error));
}

}  // namespace

fs::path BrokenFile::MoveAside(const fs::path& file, std::string_view timestamp) {
    const fs::path base = WithSuffix(file, std::string(".broken-") + std::string(timestamp));
    fs::path target = base;
    for (int attempt = 1;; ++attempt) {
        if (!AnyTaken(target)) {
            const int error = RenameNoReplace(file, target);
            if (error == 0) {
                break;
            }
            if (error != EEXIST) {
                MoveFailed(file, target, error);
            }
        }
        // Built from base, not from the last target: after the plain name come "-1" and "-2", not
        // "-1-2".
        std::string suffix = "-";
        suffix += std::to_string(attempt);
        target = WithSuffix(base, suffix);
    }
    // The main file has moved by now, so a throw here leaves it under its new name.
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!PathExists(companion)) {
            continue;
        }
        const fs::path companionTarget = WithSuffix(target, suffix);
        if (const int error = RenameNoReplace(companion, companionTarget)) {
            MoveFailed(companion, companionTarget, error);
        }
    }
    return target;
}

std::string BrokenFile::Timestamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace bellhop::platform
