#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/BellhopError.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace bellhop::platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
    // A page's storage belongs to its tab; the browser keeps the tabs apart.
    (void)folder;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#else
    // Close-on-exec: a program the game starts must not keep the folder locked.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw BellhopError("cannot lock the data folder " + folder.string() + ": " +
                           std::strerror(errno));
    }
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EINTR) {
            continue;
        }
        ::close(descriptor);
        if (code == EWOULDBLOCK) {
            throw BellhopError("the game is already running with the data folder " +
                               folder.string());
        }
        throw BellhopError("cannot lock the data folder " + folder.string() + ": " +
                           std::strerror(code));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
#endif
}

DataFolderLock::~DataFolderLock() {
#if !defined(__EMSCRIPTEN__)
    if (_descriptor >= 0) {
        ::close(_descriptor);  // releases the lock
    }
#endif
}

}  // namespace bellhop::platform
