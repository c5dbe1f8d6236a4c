/*
 * Runs the built program to check which content folder wins: --content, then BELLHOP_CONTENT, then
 * the content folder under BELLHOP_BINARY_DIR. A row sets the arguments and environment and gives
 * the last output line. A chosen folder that does not exist is refused with exit code 2, not
 * passed over for the next choice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BellhopProcess.h"

namespace bellhop::app {
namespace {

using testing::RunBellhop;
using testing::WindowContent;

// Which content the program plays, as a player chooses it: `validate` names
// the folder it checked on its last line.
TEST(ContentChoice, TheCommandLineThenTheEnvironmentThenTheProgramsOwnContent) {
    const std::string missing =
        (std::filesystem::path(BELLHOP_BINARY_DIR) / "no-such-content").string();
    const std::string own = (std::filesystem::path(BELLHOP_BINARY_DIR) / "content").string();
    const std::string fixture = WindowContent().string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // Entries are NAME=value, except in the first row, which gives the bare name and expects
        // the build tree's content.
        std::vector<std::string> environment;
        int exitCode;
        std::string lastLine;
    };
    const std::vector<Case> cases = {
        {"the build tree's content", {"validate"}, {"BELLHOP_CONTENT"}, 0, "content OK: " + own},
        {"BELLHOP_CONTENT",
         {"validate"},
         {"BELLHOP_CONTENT=" + fixture},
         0,
         "content OK: " + fixture},
        {"--content over BELLHOP_CONTENT",
         {"validate", "--content", fixture},
         {"BELLHOP_CONTENT=" + missing},
         0,
         "content OK: " + fixture},
        {"a BELLHOP_CONTENT that is no folder",
         {"--headless", "--seconds", "1"},
         {"BELLHOP_CONTENT=" + missing},
         2,
         "bellhop: BELLHOP_CONTENT: " + missing + " is not a folder"},
        {"a --content that is no folder",
         {"--headless", "--content", missing},
         {"BELLHOP_CONTENT=" + fixture},
         2,
         "bellhop: --content: " + missing + " is not a folder"},
    };
    for (const Case& c : cases) {
        const testing::BellhopRun run = RunBellhop(c.args, false, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        const std::vector<std::string> lines = run.Lines();
        // Has to stop the test, as calling back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back(), c.lastLine) << c.what << "\n" << run.output;
        // Only the last line is compared above, so successful runs may print others before it.
        if (c.exitCode == 2) {
            EXPECT_EQ(lines.size(), 1u) << c.what << ": the error is one line\n" << run.output;
        }
    }
}

}  // namespace
}  // namespace bellhop::app
