#pragma once

#include <filesystem>
#include <memory>

namespace bellhop::platform {

// One running game per data folder: an exclusive lock on the folder itself,
// held for as long as the object lives. The kernel drops it when the process
// ends however it ends (a crash or SIGKILL included), so nothing is ever left
// locked behind a dead game, and no lock file is left in the folder.
class DataFolderLock {
public:
    // Locks folder (which exists). Throws BellhopError, in one line naming
    // the folder, when another game (another process, or another lock taken
    // by this one) holds it or the folder cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : _descriptor(descriptor) {}
    int _descriptor;
};

}  // namespace bellhop::platform
