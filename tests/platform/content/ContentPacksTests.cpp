/*
 * Tests how ContentPacks tells whether the files that packs.json lists for a scene are there. Each
 * test starts from a copy of the fixtures with Hotel2's scene removed, then adds files or swaps in
 * a broken list and asks again. IsAwaited and Prepare are called with a scene's name and read the
 * current resource root.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentTestSupport.h"
#include "platform/BellhopError.h"
#include "platform/content/ContentPacks.h"
#include "platform/content/Resources.h"

namespace bellhop::platform::contenttest {
namespace {

// A content folder whose later hotel (Hotel2) the browser would download:
// packs.json names its scene and records; here they are written or not.
class ContentPacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.CopyFixtures();
        content.Write(
            "packs.json",
            R"({"packs": {"Hotel2": ["scenes/Hotel2.json", "records/hotel2/Room0.json"]}})");
        // The copied fixtures may include this scene; removing a file that is not there is no
        // error.
        std::filesystem::remove(content.root() / "scenes" / "Hotel2.json");
        Resources::SetRoot(content.root());
    }
    // Runs before the content member is destroyed, so the root never stays on a deleted folder.
    void TearDown() override { Resources::SetRoot(FixtureRoot()); }

    TempContent content;
};

TEST_F(ContentPacksTest, ASceneOutsideEveryPackIsPresent) {
    EXPECT_EQ(ContentPacks::Prepare("Hotel1"), ContentPacks::State::Present);
    EXPECT_FALSE(ContentPacks::IsAwaited("Hotel1"));
}

TEST_F(ContentPacksTest, APackIsAwaitedUntilEveryOneOfItsFilesIsThere) {
    EXPECT_TRUE(ContentPacks::IsAwaited("Hotel2"));
    // Nothing downloads outside the browser: the load goes on and reports
    // the missing file.
    EXPECT_EQ(ContentPacks::Prepare("Hotel2"), ContentPacks::State::Failed);

    content.Write("scenes/Hotel2.json", "{}");
    EXPECT_TRUE(ContentPacks::IsAwaited("Hotel2")) << "its records are still missing";
    // An empty object is enough, as only the file's presence counts here.
    content.Write("records/hotel2/Room0.json", "{}");
    EXPECT_FALSE(ContentPacks::IsAwaited("Hotel2"));
    EXPECT_EQ(ContentPacks::Prepare("Hotel2"), ContentPacks::State::Present);
}

TEST_F(ContentPacksTest, ABrokenPackListNamesItsFile) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c :
         {Case{"not JSON", "{"}, Case{"no packs", R"({"hotels": {}})"},
          Case{"a file that is not a text", R"({"packs": {"Hotel2": [3]}})"},
          Case{"a path out of the folder", R"({"packs": {"Hotel2": ["../x.json"]}})"}}) {
        SCOPED_TRACE(c.name);
        // The tag keeps this folder apart from the fixture's own, which the constructor would
        // otherwise delete.
        TempContent broken(c.name);
        broken.Write("packs.json", c.text);
        Resources::SetRoot(broken.root());
        try {
            ContentPacks::IsAwaited("Hotel2");
            ADD_FAILURE() << "no error";
        } catch (const BellhopError& error) {
            EXPECT_NE(std::string(error.what()).find("packs.json"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace bellhop::platform::contenttest
