#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bellhop::bench {

// A data folder of the benchmark's own, removed at the end.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("bellhop-bench-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~BenchFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace bellhop::bench
