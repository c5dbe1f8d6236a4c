#include "LayeringCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace bellhop::tools {

namespace {

namespace fs = std::filesystem;

// The index doubles as a layer's height, since the table runs bottom to top. -1 for an unknown
// name sorts below every real layer, which the comparisons in CheckFile rely on.
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The match is exact and case-sensitive, so a .c or .H file is not looked at by any check.
bool IsSourceFile(const fs::path& path) {
    static constexpr std::array<std::string_view, 4> kExtensions{".h", ".hpp", ".cpp", ".inl"};
    const std::string extension = path.extension().string();
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// "level/cash/MoneyRunner.h" gives "level". A path without a slash gives an empty string, so
// neither a bare header such as "vector" nor a file lying directly in the root is taken for a
// layer.
std::string FirstComponent(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The caller has already made sure that `layer` is in the table. With layerIndex at -1, every
// include of a real layer would count as pointing upward.
void CheckFile(const fs::path& file, const std::string& relative, const std::string& layer,
               const LayerTable& table, std::vector<LayeringFinding>& findings) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const int layerIndex = IndexOf(table.layers, layer);
    const bool mayUsePlatformHeaders = IndexOf(table.platformHeaderLayers, layer) >= 0;

    std::ifstream in(file);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(text, match, kInclude)) {
            continue;
        }
        const bool quoted = match[1] == "\"";
        const std::string header = match[2];
        const std::string top = FirstComponent(header);
        const int targetIndex = IndexOf(table.layers, top);
        // With layers platform, core, level, a core file (1) including "level/Place.h" (2) is
        // reported, while "platform/..." (0) or another core header (1) passes. The brackets play
        // no part here, so <level/Place.h> is judged the same way.
        if (targetIndex > layerIndex) {
            findings.push_back({relative, lineNumber,
                                "includes \"" + header + "\" of layer `" + top +
                                    "`, which is above `" + layer +
                                    "`: a layer includes only the layers below it"});
        } else if (targetIndex < 0 && IsPlatformHeader(header) && !mayUsePlatformHeaders) {
            // Asked only when the first folder is not a layer, so a project folder whose name
            // happens to start like a platform header is still judged by its height.
            findings.push_back({relative, lineNumber,
                                "includes the platform header <" + header + "> outside " +
                                    "the layers that wrap it"});
        } else if (targetIndex < 0 && quoted) {
            // Only quoted includes get here: a standard header such as <vector> matches no branch
            // and passes. A platform header in quotes ends here too when the layer may use it, so
            // those layers have to write it in angle brackets.
            findings.push_back({relative, lineNumber,
                                "includes \"" + header +
                                    "\", which does not start with a layer folder (project "
                                    "includes name their layer: \"level/GameManager.h\")"});
        }
    }
}

// One file under three spellings: `path` to open it, `inRoot` to find its layer, `relative` to
// name it in findings and to match it against the allowed writers.
struct SourceFile {
    fs::path path;
    std::string inRoot;    // "level/Place.h"
    std::string relative;  // from the root's own folder on: "src/level/Place.h"
};

// The source files below the root, sorted.
std::vector<SourceFile> SourceFiles(const fs::path& sourceRoot) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (entry.is_regular_file() && IsSourceFile(entry.path())) {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the findings in the same order
    // from run to run.
    std::sort(paths.begin(), paths.end());
    // Findings name files from the root's own folder on ("src/level/..."),
    // as they are written in the repository.
    fs::path rootName = sourceRoot.filename();
    // A root written with a trailing slash, "src/", has an empty filename. Its parent path is
    // "src", which supplies the name.
    if (rootName.empty()) {
        rootName = sourceRoot.parent_path().filename();
    }
    std::vector<SourceFile> files;
    for (const auto& path : paths) {
        const std::string inRoot = fs::relative(path, sourceRoot).generic_string();
        files.push_back({path, inRoot, (rootName / inRoot).generic_string()});
    }
    return files;
}

// The line without its comments and the insides of its string and character
// literals; `inComment` carries a block comment over to the next line.
std::string CodeOnly(const std::string& line, bool& inComment) {
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (inComment) {
            if (c == '*' && next == '/') {
                // A comment that closes mid-line hands the rest of the line back to the code, so a
                // write after it is still seen.
                inComment = false;
                ++i;
            }
            continue;
        }
        if (c == '/' && next == '/') {
            break;
        }
        if (c == '/' && next == '*') {
            inComment = true;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            // Keep the quotes, drop what lies between them.
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. `end` may run past the line when the literal is not closed there; the outer
            // loop then simply stops.
            while (end < line.size() && line[end] != c) {
                end += line[end] == '\\' ? 2 : 1;
            }
            // For example, Log("Cash = 1"); Cash += n; // pay becomes Log(""); Cash += n; and only
            // the real write is left to match.
            code += c;
            code += c;
            i = end;
            continue;
        }
        code += c;
    }
    return code;
}

}  // namespace

std::string ToString(const LayeringFinding& finding) {
    return finding.file + ":" + std::to_string(finding.line) + ": " + finding.message;
}

// A plain prefix test: "SDL" covers SDL.h as well as SDL2/SDL.h, while the slash in "GL/" keeps a
// header such as GLTools.h out.
bool IsPlatformHeader(const std::string& header) {
    static constexpr std::array<std::string_view, 10> kPrefixes{
        "SDL",    "GL/",    "EGL/",  "sqlite3",        "recastnavigation/",
        "Recast", "Detour", "imgui", "backends/imgui", "stb_"};
    return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [&](std::string_view prefix) { return header.starts_with(prefix); });
}

std::vector<LayeringFinding> CheckIncludes(const fs::path& sourceRoot, const LayerTable& table) {
    std::vector<LayeringFinding> findings;
    // The directory iterator throws on a path that is not a folder, so this is turned into a
    // finding before the walk starts.
    if (!fs::is_directory(sourceRoot)) {
        findings.push_back({sourceRoot.string(), 0, "is not a folder"});
        return findings;
    }
    for (const auto& file : SourceFiles(sourceRoot)) {
        const std::string layer = FirstComponent(file.inRoot);
        // Without a known layer there is no height to compare with, so the file gets this one
        // finding and its includes are not read. A file directly in the root ends here too, its
        // layer being empty.
        if (IndexOf(table.layers, layer) < 0) {
            findings.push_back({file.relative, 0,
                                "is in a folder that is not a layer (add the layer to "
                                "src/CMakeLists.txt or move the file)"});
            continue;
        }
        CheckFile(file.path, file.relative, layer, table, findings);
    }
    return findings;
}

std::vector<LayeringFinding> CheckCashWrites(const fs::path& sourceRoot,
                                             const std::vector<std::string>& allowed) {
    // `Cash` followed by an assignment, or preceded or followed by ++/--.
    static const std::regex kWrite(
        R"((^|[^\w])Cash\s*([-+*/%&|^]|<<|>>)?=([^=]|$)|(^|[^\w])Cash\s*(\+\+|--))"
        R"(|(\+\+|--)\s*(\w+(\(\))?\s*(\.|->)\s*)*Cash\b)");
    // A member declared with its first value, or an enumerator.
    static const std::regex kNotAWrite(
        R"(^\s*(static\s+|constexpr\s+|inline\s+)*[\w:]+\s+Cash\s*=[^,;]*;\s*$)"
        R"(|^\s*Cash\s*=[^,;]*,?\s*$)");
    std::vector<LayeringFinding> findings;
    if (!fs::is_directory(sourceRoot)) {
        findings.push_back({sourceRoot.string(), 0, "is not a folder"});
        return findings;
    }
    for (const auto& file : SourceFiles(sourceRoot)) {
        // Compared as plain text, so an entry has to be spelled just like `relative`, with the
        // root's folder in front and forward slashes.
        if (std::find(allowed.begin(), allowed.end(), file.relative) != allowed.end()) {
            continue;
        }
        std::ifstream in(file.path);
        std::string text;
        int lineNumber = 0;
        // Starts afresh for each file, so a block comment left open at the end of one cannot hide
        // the next.
        bool inComment = false;
        while (std::getline(in, text)) {
            ++lineNumber;
            // Has to run on every line, even those that never mention Cash, because it also keeps
            // `inComment` up to date.
            const std::string code = CodeOnly(text, inComment);
            // The first pattern may match anywhere in the line, the second has to match all of it.
            // int64_t Cash = 0; fits both and is skipped; place.Cash = 0; fits only the first,
            // because of the dot, and is reported. Cash == 0 fits neither.
            if (std::regex_search(code, kWrite) && !std::regex_match(code, kNotAWrite)) {
                findings.push_back({file.relative, lineNumber,
                                    "writes `Cash` outside the money runner: every change of "
                                    "the balance or of a pile goes through MoneyRunner::Run "
                                    "(level/cash/MoneyRunner.h)"});
            }
        }
    }
    return findings;
}

std::vector<LayeringFinding> CheckLayerDocument(const fs::path& document, const LayerTable& table) {
    static const std::regex kRow(R"(^\|\s*`([a-z_]+)`\s*\|\s*`bellhop_([a-z_]+)`)");
    std::vector<LayeringFinding> findings;
    const std::string name = document.filename().string();
    std::ifstream in(document);
    if (!in) {
        findings.push_back({name, 0, "cannot be read"});
        return findings;
    }
    std::string text;
    int lineNumber = 0;
    bool inSection = false;
    bool inTable = false;
    std::vector<std::pair<std::string, int>> rows;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.starts_with("## ")) {
            if (inSection) {
                break;
            }
            // The whole line has to equal the heading. Other sections are passed over, and the
            // next "## " heading after this one ends the reading.
            inSection = text == "## Layers";
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (text.starts_with("|")) {
            inTable = true;
            std::smatch match;
            // The heading row and the dashed rule under it have no backquoted layer name, so they
            // open the table without becoming rows.
            if (std::regex_search(text, match, kRow)) {
                if (match[1] != match[2]) {
                    findings.push_back({name, lineNumber,
                                        "names layer `" + match[1].str() +
                                            "` with library `bellhop_" + match[2].str() + "`"});
                }
                // Kept even when the library name disagrees, so that one wrong cell does not also
                // shift the comparison of the order below.
                rows.emplace_back(match[1], lineNumber);
            }
        } else if (inTable) {
            break;
        }
    }
    if (rows.empty()) {
        findings.push_back({name, 0, "has no layer table under \"## Layers\""});
        return findings;
    }
    const size_t common = std::min(rows.size(), table.layers.size());
    for (size_t i = 0; i < common; ++i) {
        if (rows[i].first != table.layers[i]) {
            // Only the first difference is reported, since one missing row moves all later ones.
            // With platform, core, level in the build and platform, level in the document, the
            // second row gives "lists `level` where the build has `core`", layer 2 from the
            // bottom.
            findings.push_back({name, rows[i].second,
                                "lists `" + rows[i].first + "` where the build has `" +
                                    table.layers[i] + "` (layer " + std::to_string(i + 1) +
                                    " from the bottom)"});
            return findings;
        }
    }
    // From here on the shared part agrees. As `common` is the shorter length, at most one of these
    // two loops has anything left to report.
    for (size_t i = common; i < table.layers.size(); ++i) {
        findings.push_back({name, 0, "does not list the layer `" + table.layers[i] + "`"});
    }
    for (size_t i = common; i < rows.size(); ++i) {
        findings.push_back(
            {name, rows[i].second, "lists `" + rows[i].first + "`, which the build does not have"});
    }
    return findings;
}

namespace {

// The backquoted words of one table cell.
std::vector<std::string> Quoted(const std::string& cell) {
    static const std::regex kQuoted("`([^`]+)`");
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), kQuoted);
         it != std::sregex_iterator(); ++it) {
        words.push_back((*it)[1]);
    }
    return words;
}

// Each bar closes one cell and opens the next. "| a | b |" gives " a " and " b ", spaces kept;
// text after the last bar is dropped, so a row needs its closing bar.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    size_t start = row.find('|');
    while (start != std::string::npos) {
        const size_t end = row.find('|', start + 1);
        if (end == std::string::npos) {
            break;
        }
        cells.push_back(row.substr(start + 1, end - start - 1));
        start = end;
    }
    return cells;
}

// `suite` and `name` go into the pattern unescaped. That works because the caller lets through
// only letters, digits and underscores. The macro and both names have to stand on one line.
bool DefinesTest(const fs::path& file, const std::string& suite, const std::string& name) {
    const std::regex kTest("TEST(_F|_P)?\\(\\s*" + suite + "\\s*,\\s*" + name + "\\s*\\)");
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        if (std::regex_search(text, kTest)) {
            return true;
        }
    }
    return false;
}

// "src/level/staff/" for every folder below src/ that holds a source file.
std::vector<std::string> SourceFolders(const fs::path& projectRoot) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(projectRoot / "src")) {
        if (entry.is_regular_file() && IsSourceFile(entry.path())) {
            folders.push_back(
                fs::relative(entry.path().parent_path(), projectRoot).generic_string() + "/");
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    return folders;
}

}  // namespace

std::vector<LayeringFinding> CheckFeatureMap(const fs::path& map, const fs::path& projectRoot) {
    static const std::regex kTestName(R"(^([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)$)");
    std::vector<LayeringFinding> findings;
    const std::string name = map.filename().string();
    std::ifstream in(map);
    if (!in) {
        findings.push_back({name, 0, "cannot be read"});
        return findings;
    }
    std::vector<std::string> mapped;
    std::string text;
    int lineNumber = 0;
    bool inTable = false;
    int rowsSeen = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (!text.starts_with("|")) {
            if (inTable) {
                break;
            }
            continue;
        }
        inTable = true;
        // Counts the rows of the table, not lines of the document, so any text may stand above it.
        if (++rowsSeen <= 2) {
            continue;  // the heading and its rule
        }
        const std::vector<std::string> cells = Cells(text);
        auto fault = [&](const std::string& message) {
            findings.push_back({name, lineNumber, message});
        };
        // The cells are read by position below. A row that is too short maps nothing, so its
        // folder is also reported as unmapped at the end.
        if (cells.size() < 4) {
            fault("needs four cells: feature, folder, entry point, test");
            continue;
        }
        const std::vector<std::string> folder = Quoted(cells[1]);
        const std::vector<std::string> entry = Quoted(cells[2]);
        const std::vector<std::string> test = Quoted(cells[3]);
        // The empty test comes first because it guards folder[0]. The closing slash is required
        // since the entry is later compared as text with SourceFolders, which writes
        // "src/level/staff/".
        if (folder.empty() || !folder[0].ends_with("/") ||
            !fs::is_directory(projectRoot / folder[0])) {
            fault("names the folder " + (folder.empty() ? std::string("(none)") : folder[0]) +
                  ", which does not exist");
        } else {
            mapped.push_back(folder[0]);
        }
        if (entry.empty() || !fs::is_regular_file(projectRoot / entry[0])) {
            fault("names the entry point " + (entry.empty() ? std::string("(none)") : entry[0]) +
                  ", which is not a file");
        }
        std::smatch testName;
        // The first backquoted word is the file, the second the test. Each step relies on the one
        // before, so a row gets at most one finding about its test, though it may also get one
        // each for its folder and entry point.
        if (test.size() < 2 || !std::regex_match(test[1], testName, kTestName)) {
            fault("names no test file and Suite.Name test");
        } else if (!fs::is_regular_file(projectRoot / test[0])) {
            fault("names the test file " + test[0] + ", which does not exist");
        } else if (!DefinesTest(projectRoot / test[0], testName[1], testName[2])) {
            fault("names the test " + test[1] + ", which " + test[0] + " does not define");
        }
    }
    if (rowsSeen == 0) {
        findings.push_back({name, 0, "has no table"});
    }
    // Runs even when the map had no table; every source folder is then listed as missing. A
    // parent's row does not cover its subfolders: "src/level/" and "src/level/staff/" each need
    // their own if both directly hold source files.
    for (const std::string& folder : SourceFolders(projectRoot)) {
        if (std::find(mapped.begin(), mapped.end(), folder) == mapped.end()) {
            findings.push_back({name, 0, "does not map the folder " + folder});
        }
    }
    return findings;
}

}  // namespace bellhop::tools
