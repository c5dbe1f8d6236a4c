/*
 * Checks whether a path can take an output file, and replaces the file there in a single step.
 * Write runs Problem again itself, because the folder may have changed since a caller's earlier
 * check. It then fills, syncs and closes a temporary file before renaming it, and each failure
 * after its creation goes through one lambda that removes it and throws.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/BellhopError.h"

namespace bellhop::app {

std::optional<std::string> OutputFile::Problem(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !file.has_filename()) {
        return "it names no file";
    }
    // A missing file does not throw here; its status fails both tests below, so a new name passes.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) {
        return "it is a folder";
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "it is not a plain file";
    }
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "report.json" has an empty parent path, which stands for the current
    // folder.
    if (folder.empty()) {
        folder = ".";
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        return "the folder " + folder.string() + " is not writable";
    }
    return std::nullopt;
}

void OutputFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    if (auto problem = Problem(file)) {
        throw platform::BellhopError("cannot write " + file.string() + ": " + *problem);
    }
    std::string temporary = file.string() + ".tmp-XXXXXX";
    // mkstemp replaces the X's in place, so temporary holds the real name from here on. Sharing
    // the target's folder lets rename work within one file system.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        throw platform::BellhopError("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    auto fail = [&](int code) {
        ::unlink(temporary.c_str());
        throw platform::BellhopError("cannot write " + file.string() + ": " + std::strerror(code));
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because close may overwrite errno.
            const int code = errno;
            ::close(descriptor);
            fail(code);
        }
        // write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the
        // remaining 6.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // A file other programs open (a picture, a report) is readable by them.
    ::fchmod(descriptor, 0644);
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(descriptor) != 0) {
        const int code = errno;
        ::close(descriptor);
        fail(code);
    }
    if (::close(descriptor) != 0) {
        fail(errno);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        fail(errno);
    }
}

}  // namespace bellhop::app
