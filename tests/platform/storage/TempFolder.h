/*
 * Gives a test a private folder on disk that lasts as long as the object, plus helpers that write
 * and read whole files without translating line ends.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bellhop::platform::testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the test is done.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bellhop-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string has to be writable and holds the real
        // folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        _path = pattern;
    }
    ~TempFolder() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream file(path, std::ios::binary);
        file << text;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::filesystem::path _path;
};

}  // namespace bellhop::platform::testing
