#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bellhop::app {

// Files the command line asks the game to write (a report, a screenshot).
class OutputFile {
public:
    // Why a new file cannot be written at path, checked before a run starts:
    // it names no file, is a folder or another thing than a plain file (a
    // device), or its folder is missing or not writable. Nothing otherwise.
    static std::optional<std::string> Problem(const std::filesystem::path& file);

    // Writes bytes to a temporary file beside file, checks every write and
    // the close, then renames it over file, so a full disk never leaves a
    // truncated file under the name. Throws BellhopError naming the file and
    // the system's reason; the temporary file is removed.
    static void Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace bellhop::app
