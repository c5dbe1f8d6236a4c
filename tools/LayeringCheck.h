#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bellhop::tools {

// The layer table: the folders of the source tree, bottom to top. A file in a
// layer may include its own layer and the layers below it, nothing above.
struct LayerTable {
    std::vector<std::string> layers;
    // The layers that may include the platform's third-party headers (window,
    // GL, database, navigation, immediate-mode UI, images).
    std::vector<std::string> platformHeaderLayers;
};

struct LayeringFinding {
    std::string file;  // from the source root's folder on: "src/level/Place.h"
    int line = 0;
    std::string message;
};

// "file:line: message".
std::string ToString(const LayeringFinding& finding);

// Reads every #include of the .h/.hpp/.cpp/.inl files below `sourceRoot` and
// returns each one that breaks the table: an include of a layer above the
// file's own, a quoted include that does not start with a layer folder, a
// platform header outside the layers allowed to use them, and a source file
// in a folder the table does not name.
std::vector<LayeringFinding> CheckIncludes(const std::filesystem::path& sourceRoot,
                                           const LayerTable& table);

// The layer table of the architecture document (the first table after the
// "## Layers" heading, one row per layer: | `name` | `bellhop_name` ...)
// must list the same layers in the same order. Returns what differs.
std::vector<LayeringFinding> CheckLayerDocument(const std::filesystem::path& document,
                                                const LayerTable& table);

// Every line of the .h/.hpp/.cpp/.inl files below `sourceRoot` that writes a
// `Cash` member (the balance or a place's pile) outside `allowed`, the files
// named from the root's folder on ("src/level/cash/MoneyRunner.cpp"): an
// assignment, a compound assignment, an increment or a decrement. Comments
// and string literals are not read; declarations with an initial value
// (`int64_t Cash = 0;`) and enumerators (`Cash = 1,`) are not writes.
std::vector<LayeringFinding> CheckCashWrites(const std::filesystem::path& sourceRoot,
                                             const std::vector<std::string>& allowed);

// The feature map (docs/map.md): its first table, one feature a row:
//   | feature | `src/level/staff/` | `src/level/staff/CleanerController.h` |
//     `tests/app/headless/StaffRunTests.cpp` `StaffRun.CleanersCleanTheirAreas` |
// Every folder below `projectRoot`/src that holds source files must be a
// row's folder; every row's folder, entry file and test file must exist, and
// the test file must define the test it names (TEST, TEST_F or TEST_P).
std::vector<LayeringFinding> CheckFeatureMap(const std::filesystem::path& map,
                                             const std::filesystem::path& projectRoot);

// True when `header` (as written between <> or "") is one of the platform's
// third-party headers.
bool IsPlatformHeader(const std::string& header);

}  // namespace bellhop::tools
