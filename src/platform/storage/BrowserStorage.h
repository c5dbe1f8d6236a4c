#pragma once

#include <filesystem>
#include <functional>

namespace bellhop::platform {

// The saved game's folder in a browser: a folder of the page's virtual file
// system kept in the browser's IndexedDB. On the desktop every call is a
// no-op (the folder is on disk already).
//
// The folder's files live in memory while the page runs; Persist() copies
// them to IndexedDB, which takes a moment after it returns. That copy is
// one IndexedDB transaction: it lands whole or not at all. So a page closed
// between a save and the end of its copy loses that save, and the next visit
// opens the store as the previous copy left it, never a mix of the two. The
// store's rollback journal travels with the database in the same copy, so a
// copy taken while SQLite was writing is rolled back cleanly on opening.
class BrowserStorage {
public:
    // Mounts `folder`, fills it from IndexedDB, then calls `ready` (at once
    // on the desktop). A failure to read IndexedDB is logged and the game
    // starts with an empty folder.
    static void Mount(const std::filesystem::path& folder, std::function<void()> ready);
    // Starts copying the mounted folder to IndexedDB. A call while a copy
    // is under way runs one more copy after it.
    static void Persist();
    // Copies finished since the page loaded, and whether one is under way
    // (the browser test reads both).
    static int PersistedCount();
    static bool IsPersisting();
};

}  // namespace bellhop::platform
