/*
 * Checks how ContentRoot::Find chooses the content folder from a command-line value, an
 * environment value and the path of the executable. The tests fill in Sources by hand, so neither
 * the real arguments nor the real environment plays a part, and then look at the root, error and
 * list of tried places in the result. The fixture builds a small tree of candidate folders for
 * them in a temporary place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentRoot.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A machine with the game in a few places: an installation under
// installed/, a build tree under build/, a folder without the game's
// configuration, and player-chosen content.
class ContentRootTest : public ::testing::Test {
protected:
    // "both" holds two usable candidates to show which one wins, and "hollow" has an installed
    // folder that must be skipped in favour of the one after it.
    void SetUp() override {
        MakeContent(_temp / "installed/share/bellhop/content");
        MakeContent(_temp / "build/content");
        MakeContent(_temp / "both/share/bellhop/content");
        MakeContent(_temp / "both/content");
        fs::create_directories(_temp / "hollow/share/bellhop/content");  // no GameConfig.json
        MakeContent(_temp / "hollow/content");
        MakeContent(_temp / "mine");
        MakeContent(_temp / "theirs");
    }

    // An empty JSON object will do, because the search depends on GameConfig.json being there and
    // not on its contents.
    static void MakeContent(const fs::path& folder) {
        fs::create_directories(folder);
        TempFolder::WriteFile(folder / "GameConfig.json", "{}");
    }

    // Normalised because paths compare by their text, not by what they lead to; the path itself
    // need not exist.
    fs::path At(const std::string& path) const { return (_temp.Path() / path).lexically_normal(); }

    TempFolder _temp;
};

// The executables are never created; only their paths matter. From installed/bin/bellhop the
// content is at ../share/bellhop/content, and from build/tests/tests_app at ../content, both
// relative to the program's folder.
TEST_F(ContentRootTest, FindsTheContentOfTheInstallationOrBuildTheProgramIsIn) {
    struct Case {
        const char* what;
        const char* executable;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"installed", "installed/bin/bellhop", "installed/share/bellhop/content"},
        {"build tree", "build/src/bellhop", "build/content"},
        {"a test program of the build tree", "build/tests/tests_app", "build/content"},
        {"installed before the build tree", "both/bin/bellhop", "both/share/bellhop/content"},
        {"a folder without the configuration is passed over", "hollow/bin/bellhop",
         "hollow/content"},
    };
    for (const Case& c : cases) {
        ContentRoot::Sources sources;
        sources.executable = At(c.executable);
        const ContentRoot::Found found = ContentRoot::Find(sources);
        EXPECT_EQ(found.root, At(c.expected)) << c.what << ": " << found.error;
        EXPECT_TRUE(found.error.empty()) << c.what;
    }
}

// The sources are added from weakest to strongest and the earlier ones stay set, so each new
// answer shows that one beats another.
TEST_F(ContentRootTest, TheCommandLineBeatsTheEnvironmentWhichBeatsTheInstallation) {
    ContentRoot::Sources sources;
    sources.executable = At("installed/bin/bellhop");
    sources.environment = At("theirs");
    EXPECT_EQ(ContentRoot::Find(sources).root, At("theirs"));
    sources.commandLine = At("mine");
    EXPECT_EQ(ContentRoot::Find(sources).root, At("mine"));

    // A relative --content is taken from the working folder, and a folder
    // the player names need not look like the game's content (validate
    // checks it).
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked.
    fs::current_path(_temp.Path());
    sources.commandLine = "hollow/share/bellhop/content";
    const ContentRoot::Found relative = ContentRoot::Find(sources);
    fs::current_path(previous);
    EXPECT_EQ(relative.root, At("hollow/share/bellhop/content"));
}

// The executable lies in a valid installation in all rows, so an empty root proves that Find
// stopped at the bad override.
TEST_F(ContentRootTest, AnOverrideThatIsNoFolderIsTheErrorWithoutFallingBack) {
    struct Case {
        std::optional<std::string> commandLine;
        std::optional<std::string> environment;
        std::string expected;
    };
    // The first row pairs a bad command line with a usable environment, which must not be used
    // instead. The last names a file that exists but is no folder.
    const std::vector<Case> cases = {
        {"nowhere", "theirs", "--content: " + At("nowhere").string() + " is not a folder"},
        {std::nullopt, "nowhere",
         "BELLHOP_CONTENT: " + At("nowhere").string() + " is not a folder"},
        {"mine/GameConfig.json", std::nullopt,
         "--content: " + At("mine/GameConfig.json").string() + " is not a folder"},
    };
    for (const Case& c : cases) {
        ContentRoot::Sources sources;
        sources.executable = At("installed/bin/bellhop");
        if (c.commandLine) {
            sources.commandLine = At(*c.commandLine);
        }
        if (c.environment) {
            sources.environment = At(*c.environment);
        }
        const ContentRoot::Found found = ContentRoot::Find(sources);
        EXPECT_TRUE(found.root.empty()) << c.expected;
        EXPECT_EQ(found.error, c.expected);
    }
}

// The list of tried places must follow the search order: installed layout first, then build tree.
TEST_F(ContentRootTest, WithoutContentOneLineNamesEveryPlaceTried) {
    ContentRoot::Sources sources;
    sources.executable = At("elsewhere/bin/bellhop");
    const ContentRoot::Found found = ContentRoot::Find(sources);
    EXPECT_TRUE(found.root.empty());
    const std::vector<fs::path> tried = {At("elsewhere/share/bellhop/content"),
                                         At("elsewhere/content")};
    EXPECT_EQ(found.tried, tried);
    EXPECT_EQ(found.error, "no game content found (looked for GameConfig.json in " +
                               tried[0].string() + ", " + tried[1].string() +
                               "); set BELLHOP_CONTENT or pass --content DIR");
    EXPECT_EQ(found.error.find('\n'), std::string::npos);

    // With no executable path there is no place to derive, so the error has to give that reason.
    sources.executable.clear();
    EXPECT_NE(ContentRoot::Find(sources).error.find("the executable's folder is unknown"),
              std::string::npos);
}

// Needs no folder tree, as it asks about the running test program itself.
TEST(ContentRoot, TheDataFolderIsRelativeToTheProgram) {
    // An absolute path here would tie the program to the machine it was
    // built on.
    EXPECT_TRUE(ContentRoot::DataFromExecutable().is_relative());
    EXPECT_EQ(ContentRoot::DataFromExecutable().filename(), "bellhop");
    EXPECT_FALSE(ContentRoot::Executable().empty());
}

}  // namespace
}  // namespace bellhop::platform
