// Checks the include lines of the source tree against the layer table:
//
//   bellhop_layering --source src --layers platform,core,...
//       --platform-header-layers platform,app [--document docs/architecture.md]
//       [--cash-writers src/level/cash/MoneyRunner.cpp,...]
//       [--map docs/map.md --root .]
//
// With --cash-writers, a line that writes a `Cash` member in any other file
// is a finding too. With --map, the feature map must name every folder of
// ROOT/src and only files and tests that exist.
//
// Prints one "file:line: what is wrong" per finding and exits with 1 when
// there is any, 2 on a wrong command line.
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LayeringCheck.h"

namespace {

// Dropping empty parts turns "a,,b," into a and b. It also keeps an empty name out of the layer
// table, where it would match the empty result for paths without a folder.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

int Usage(std::string_view problem) {
    std::cerr << "bellhop_layering: " << problem << "\n"
              << "usage: bellhop_layering --source DIR --layers a,b,... "
                 "--platform-header-layers a,... [--document FILE] [--cash-writers FILE,...] "
                 "[--map FILE --root DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace bellhop::tools;
    std::string source;
    std::string document;
    std::string map;
    std::string root;
    std::vector<std::string> cashWriters;
    bool checkCash = false;
    LayerTable table;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            return Usage("option " + std::string(option) + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--source") {
            source = value;
        } else if (option == "--document") {
            document = value;
        } else if (option == "--map") {
            map = value;
        } else if (option == "--root") {
            root = value;
        } else if (option == "--layers") {
            table.layers = SplitCommas(value);
        } else if (option == "--cash-writers") {
            cashWriters = SplitCommas(value);
            checkCash = true;
        } else if (option == "--platform-header-layers") {
            table.platformHeaderLayers = SplitCommas(value);
        } else {
            return Usage("unknown option " + std::string(option));
        }
    }
    if (source.empty() || table.layers.empty()) {
        return Usage("--source and --layers are required");
    }
    if (map.empty() != root.empty()) {
        return Usage("--map and --root go together");
    }

    std::vector<LayeringFinding> findings = CheckIncludes(source, table);
    if (!document.empty()) {
        for (auto& finding : CheckLayerDocument(document, table)) {
            findings.push_back(std::move(finding));
        }
    }
    if (checkCash) {
        for (auto& finding : CheckCashWrites(source, cashWriters)) {
            findings.push_back(std::move(finding));
        }
    }
    if (!map.empty()) {
        for (auto& finding : CheckFeatureMap(map, root)) {
            findings.push_back(std::move(finding));
        }
    }
    for (const auto& finding : findings) {
        std::cout << ToString(finding) << "\n";
    }
    if (!findings.empty()) {
        std::cout << findings.size() << " layering fault(s)\n";
        return 1;
    }
    std::cout << "layering: every include points down the table";
    for (const auto& layer : table.layers) {
        std::cout << " " << layer;
    }
    if (checkCash) {
        std::cout << "; only the money runner writes Cash";
    }
    if (!map.empty()) {
        std::cout << "; the feature map names every folder";
    }
    std::cout << "\n";
    return 0;
}
