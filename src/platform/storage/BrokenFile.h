#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace bellhop::platform {

// Moves a file the game cannot use out of the way, keeping it for whoever
// wants to look at it: "settings.sqlite3" becomes
// "settings.sqlite3.broken-20261223-021500" (with "-1", "-2", ... added when
// that name is taken). Nothing that already exists is ever replaced.
class BrokenFile {
public:
    // Companion files that travel with the main one and keep its new name as
    // their prefix (SQLite's write-ahead log, shared memory and journal), so
    // the moved set still opens together and a fresh file never picks up a
    // stale log.
    static constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

    // Moves file and its companions; returns the main file's new path.
    // Throws BellhopError naming the paths when a move fails.
    static std::filesystem::path MoveAside(const std::filesystem::path& file,
                                           std::string_view timestamp);

    // Local time as "20261223-021500".
    static std::string Timestamp(std::chrono::system_clock::time_point time);
};

}  // namespace bellhop::platform
