#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LayeringCheck.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::tools {
namespace {

namespace fs = std::filesystem;
using platform::testing::TempFolder;

// The first list runs from the bottom layer to the top: a file may include its own layer or one
// further left, so `level` may use `core` but not `ui`. The second list names the layers that may
// include platform headers such as SDL or OpenGL.
const LayerTable kTable{{"platform", "core", "level", "ui", "app"}, {"platform", "app"}};

// A small source tree: every file includes only what the table allows.
class LayeringTree : public ::testing::Test {
protected:
    void SetUp() override {
        Write("platform/Window.h", "#pragma once\n#include <SDL.h>\n");
        Write("core/Timer.h", "#pragma once\n#include \"platform/Window.h\"\n#include <vector>\n");
        // `level` is not among the platform-header layers, so glm passing here shows that a
        // third-party header is not a platform header merely by coming from outside the tree.
        Write("level/GameManager.h",
              "#pragma once\n#include \"core/Timer.h\"\n#include \"level/Place.h\"\n"
              "#include <glm/vec3.hpp>\n");
        Write("level/Place.h", "#pragma once\n");
        Write("ui/Screen.cpp", "#include \"level/GameManager.h\"\n#include \"ui/Screen.h\"\n");
        Write("ui/Screen.h", "#pragma once\n");
        Write("app/main.cpp", "#include <GL/glcorearb.h>\n#include \"ui/Screen.h\"\n");
    }

    // Creates missing folders, so a case can plant a file in a folder that is no layer, such as
    // `modules`. Several tests write over a file from SetUp and count on the new text replacing
    // the old, or their expected line numbers would be off.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = _root.Path() / "src" / relative;
        fs::create_directories(path.parent_path());
        TempFolder::WriteFile(path, text);
    }

    // Runs only the include check and renders each finding as text, so the tests also pin the
    // wording. The paths in the findings start at `src/`, although the check is given the full
    // path of the folder.
    std::vector<std::string> Findings() const {
        std::vector<std::string> lines;
        for (const auto& finding : CheckIncludes(_root.Path() / "src", kTable)) {
            lines.push_back(ToString(finding));
        }
        return lines;
    }

    // GoogleTest builds a new fixture object for each test, so a file planted by one test is not
    // in the tree of the next.
    TempFolder _root;
};

TEST_F(LayeringTree, AcceptsIncludesDownTheTableAndWithinALayer) {
    // Comparing with an empty vector, rather than asking for emptiness, makes a failure print the
    // unexpected findings.
    EXPECT_EQ(Findings(), std::vector<std::string>{});
}

struct PlantedCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    const char* text;
    const char* expected;  // the finding, "file:line: ..." up to its first quote
};

class LayeringPlanted : public LayeringTree, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(LayeringPlanted, NamesTheFileAndLine) {
    const PlantedCase& c = GetParam();
    Write(c.file, c.text);
    const std::vector<std::string> findings = Findings();
    // Fatal on purpose: the next line indexes the first finding, which must not happen on an empty
    // vector. The untouched tree yields none, so exactly one means the planted file caused it and
    // nothing else was blamed.
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // match anywhere else gives npos, not 0.
    EXPECT_EQ(findings[0].rfind(c.expected, 0), 0u) << findings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringPlanted,
    ::testing::Values(
        PlantedCase{"UpwardInclude", "level/Place.h", "#pragma once\n\n#include \"ui/Screen.h\"\n",
                    "src/level/Place.h:3: includes \"ui/Screen.h\" of layer `ui`, which is above "
                    "`level`"},
        PlantedCase{"UpwardIncludeSpelledWithSpaces", "core/Timer.cpp",
                    "  #  include \"app/main.cpp\"\n", "src/core/Timer.cpp:1: includes \"app/"},
        PlantedCase{"UpwardAngleInclude", "platform/Window.cpp", "#include <level/Place.h>\n",
                    "src/platform/Window.cpp:1: includes \"level/Place.h\""},
        PlantedCase{"PlatformHeaderInALayerAboveThePlatform", "level/Nav.cpp",
                    "#include \"level/Place.h\"\n#include <recastnavigation/DetourNavMesh.h>\n",
                    "src/level/Nav.cpp:2: includes the platform header <recastnavigation/"},
        PlantedCase{"ImmediateModeUiInTheScreens", "ui/Debug.cpp", "#include <imgui.h>\n",
                    "src/ui/Debug.cpp:1: includes the platform header <imgui.h>"},
        PlantedCase{"DatabaseInCore", "core/Store.h", "#include <sqlite3.h>\n",
                    "src/core/Store.h:1: includes the platform header <sqlite3.h>"},
        PlantedCase{"IncludeRelativeToTheFile", "ui/Other.cpp", "#include \"Screen.h\"\n",
                    "src/ui/Other.cpp:1: includes \"Screen.h\", which does not start with a layer"},
        PlantedCase{"FileOutsideEveryLayer", "modules/Thing.h", "#pragma once\n",
                    "src/modules/Thing.h:0: is in a folder that is not a layer"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command-line check as make test runs it.
class LayeringCommand : public LayeringTree {
protected:
    // The exit status; the output goes to `output`.
    int Run(std::string& output) const {
        // The layer lists repeat `kTable` and have to be changed together with it. Standard error
        // is joined to standard output because popen hands back only the latter.
        const std::string command = std::string(BELLHOP_LAYERING_EXECUTABLE) + " --source '" +
                                    (_root.Path() / "src").string() +
                                    "' --layers platform,core,level,ui,app"
                                    " --platform-header-layers platform,app"
                                    " --cash-writers src/level/Money.cpp 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        char buffer[512];
        output.clear();
        // fgets stops at a newline or after 511 characters, so a longer line arrives in pieces
        // that the appending joins again.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        // pclose waits for the command and returns a wait status, not the exit code, which
        // WEXITSTATUS extracts from it.
        return WEXITSTATUS(pclose(pipe));
    }
};

// A planted upward include makes it fail and print the file and line.
TEST_F(LayeringCommand, FailsOnAPlantedUpwardInclude) {
    std::string output;
    // The clean run first shows that the later 1 is due to the planted include. It also shows that
    // a file named by `--cash-writers` need not exist, since this tree has no `level/Money.cpp`.
    EXPECT_EQ(Run(output), 0) << output;

    Write("core/Timer.h", "#pragma once\n#include \"ui/Screen.h\"\n");
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(output.find("src/core/Timer.h:2: includes \"ui/Screen.h\""), std::string::npos)
        << output;
}

// The money runner may write the balance; a new file that pays a fee itself
// fails the check.
TEST_F(LayeringCommand, FailsOnANewFileThatWritesCash) {
    // This is a real write of `Cash`, so the exit status 0 below depends on the file being named
    // in `--cash-writers`.
    Write("level/Money.cpp", "void Run(Model& game, int amount) {\n    game.Cash += amount;\n}\n");
    std::string output;
    EXPECT_EQ(Run(output), 0) << output;

    Write("level/Tip.cpp",
          "#include \"level/Place.h\"\n\nvoid Tip(Place* place) {\n"
          "    place->Cash += 5;\n}\n");
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(output.find("src/level/Tip.cpp:4: writes `Cash` outside the money runner"),
              std::string::npos)
        << output;
}

struct CashCase {
    const char* name;
    const char* line;  // inside a function body
    bool writes;
};

class LayeringCash : public LayeringTree, public ::testing::WithParamInterface<CashCase> {};

TEST_P(LayeringCash, FindsEveryWriteOfCashAndNothingElse) {
    Write("level/Planted.cpp", std::string("void F() {\n") + GetParam().line + "\n}\n");
    std::vector<std::string> findings;
    for (const auto& finding : CheckCashWrites(_root.Path() / "src", {})) {
        findings.push_back(ToString(finding));
    }
    if (!GetParam().writes) {
        EXPECT_EQ(findings, std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0].rfind("src/level/Planted.cpp:2: writes `Cash`", 0), 0u) << findings[0];
}

// The negative cases are near misses of a write: comparisons contain `=`, longer names contain
// `Cash`, a declaration has a type in front, and an enumerator ends in a comma where an assignment
// ends in a semicolon. The block comment spans two lines, so its second line looks like code
// unless the comment's state is carried over. `Cash = Cash + 1;` both writes and reads but counts
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringCash,
    ::testing::Values(
        CashCase{"Assignment", "    model->Cash = 0;", true},
        CashCase{"AddedTo", "    game.Cash += amount;", true},
        CashCase{"TakenFrom", "    record.Cash -= amount;", true},
        CashCase{"ScaledWithoutSpaces", "    model->Cash*=2;", true},
        CashCase{"IncrementedThroughACall", "    ++_gameManager->Model()->Cash;", true},
        CashCase{"Decremented", "    model->Cash--;", true},
        CashCase{"ByItsOwnClass", "    Cash = Cash + 1;", true},
        CashCase{"Compared", "    if (a.Cash == 0 || a.Cash >= 5 || a.Cash <= 1 || a.Cash != 2) {}",
                 false},
        CashCase{"Read", "    total += pile->Model->Cash;", false},
        CashCase{"OtherNames", "    DefaultCash = 3; _cash = 1; CashInPiles = 2;", false},
        CashCase{"Declared", "    int64_t Cash = 0;", false},
        CashCase{"Enumerator", "    Cash = 1,", false},
        CashCase{"InAComment", "    // model->Cash = 0;  /* game.Cash += 1; */", false},
        CashCase{"InABlockComment", "    /* game.Cash += 1;\n    model->Cash = 0; */", false},
        CashCase{"InAString", "    Log(\"model->Cash = 0\", '=');", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DocumentCase {
    const char* name;
    const char* table;  // the rows under "## Layers"
    std::vector<std::string> expected;
};

class LayeringDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(LayeringDocument, MatchesTheBuildsLayers) {
    TempFolder folder;
    const fs::path document = folder / "architecture.md";
    TempFolder::WriteFile(document, std::string("# Architecture\n\n## Layers\n\nText.\n\n"
                                                "| layer | library | what |\n|---|---|---|\n") +
                                        GetParam().table +
                                        "\nAfter.\n\n## Next\n\n"
                                        "| `zzz` | `bellhop_zzz` | not the layer table |\n");
    const LayerTable table{{"platform", "core", "ui"}, {}};
    std::vector<std::string> findings;
    for (const auto& finding : CheckLayerDocument(document, table)) {
        findings.push_back(ToString(finding));
    }
    EXPECT_EQ(findings, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringDocument,
    ::testing::Values(
        DocumentCase{"Matching",
                     "| `platform` | `bellhop_platform` | a |\n| `core` | `bellhop_core` | b |\n"
                     "| `ui` | `bellhop_ui` | c |\n",
                     {}},
        DocumentCase{"MissingTheTopLayer",
                     "| `platform` | `bellhop_platform` | a |\n| `core` | `bellhop_core` | b |\n",
                     {"architecture.md:0: does not list the layer `ui`"}},
        DocumentCase{"OutOfOrder",
                     "| `core` | `bellhop_core` | b |\n| `platform` | `bellhop_platform` | a |\n"
                     "| `ui` | `bellhop_ui` | c |\n",
                     {"architecture.md:9: lists `core` where the build has `platform` (layer 1 "
                      "from the bottom)"}},
        DocumentCase{"ALayerTheBuildLacks",
                     "| `platform` | `bellhop_platform` | a |\n| `core` | `bellhop_core` | b |\n"
                     "| `ui` | `bellhop_ui` | c |\n| `ads` | `bellhop_ads` | d |\n",
                     {"architecture.md:12: lists `ads`, which the build does not have"}},
        DocumentCase{"WrongLibrary",
                     "| `platform` | `bellhop_platform` | a |\n| `core` | `bellhop_kernel` | b |\n"
                     "| `ui` | `bellhop_ui` | c |\n",
                     {"architecture.md:10: names layer `core` with library `bellhop_kernel`"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::tools

namespace bellhop::tools {
namespace {

// A project of two source folders, their map and one test file.
class FeatureMap : public ::testing::Test {
protected:
    void SetUp() override {
        Write("src/level/staff/CleanerController.h", "#pragma once\n");
        Write("src/level/cash/CashModule.cpp", "\n");
        // One test is defined with TEST_F and the other with TEST_P, so the two good rows need
        // both macros to be recognised.
        Write("tests/level/StaffTests.cpp",
              "TEST_F(StaffRun, CleanersCleanTheirAreas) {}\nTEST_P(Cash, PilesPay) {}\n");
    }

    // Paths start at the project root, not at `src`, because the map names files under both `src/`
    // and `tests/`.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = _root.Path() / relative;
        fs::create_directories(path.parent_path());
        TempFolder::WriteFile(path, text);
    }

    std::vector<std::string> Check(const std::string& rows) {
        Write("docs/map.md",
              "# Map\n\n| feature | folder | entry point | proven by |\n|---|---|---|---|\n" +
                  rows + "\nText after the table.\n");
        std::vector<std::string> lines;
        for (const auto& finding : CheckFeatureMap(_root.Path() / "docs/map.md", _root.Path())) {
            lines.push_back(ToString(finding));
        }
        return lines;
    }

    static constexpr const char* kCleaning =
        "| cleaning | `src/level/staff/` | `src/level/staff/CleanerController.h` | "
        "`tests/level/StaffTests.cpp` `StaffRun.CleanersCleanTheirAreas` |\n";
    static constexpr const char* kCash =
        "| cash piles | `src/level/cash/` | `src/level/cash/CashModule.cpp` | "
        "`tests/level/StaffTests.cpp` `Cash.PilesPay` |\n";

    TempFolder _root;
};

TEST_F(FeatureMap, AcceptsAMapOfEveryFolderWithRealFilesAndTests) {
    EXPECT_EQ(Check(std::string(kCleaning) + kCash), std::vector<std::string>{});
}

TEST_F(FeatureMap, NamesEachFaultWithItsRow) {
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> expected;
    };
    const std::string good = kCleaning;
    const std::vector<Case> cases{
        {"a folder left out", good, {"map.md:0: does not map the folder src/level/cash/"}},
        {"a folder that does not exist",
         good + "| x | `src/level/gone/` | `src/level/cash/CashModule.cpp` | "
                "`tests/level/StaffTests.cpp` `Cash.PilesPay` |\n",
         {"map.md:6: names the folder src/level/gone/, which does not exist",
          "map.md:0: does not map the folder src/level/cash/"}},
        {"an entry point that is not a file",
         good + "| x | `src/level/cash/` | `src/level/cash/Gone.h` | "
                "`tests/level/StaffTests.cpp` `Cash.PilesPay` |\n",
         {"map.md:6: names the entry point src/level/cash/Gone.h, which is not a file"}},
        {"a test file that does not exist",
         good + "| x | `src/level/cash/` | `src/level/cash/CashModule.cpp` | "
                "`tests/level/GoneTests.cpp` `Cash.PilesPay` |\n",
         {"map.md:6: names the test file tests/level/GoneTests.cpp, which does not exist"}},
        {"a test the file does not define",
         good + "| x | `src/level/cash/` | `src/level/cash/CashModule.cpp` | "
                "`tests/level/StaffTests.cpp` `Cash.PilesPayTwice` |\n",
         {"map.md:6: names the test Cash.PilesPayTwice, which tests/level/StaffTests.cpp does "
          "not define"}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message. As the check below is not fatal, the
        // remaining cases still run after one fails.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.rows), c.expected);
    }
}

}  // namespace
}  // namespace bellhop::tools
