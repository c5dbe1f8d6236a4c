/*
 * Checks the version text, the device identifier and the data folder that Application hands out
 * through static calls. The identifier tests open a StoredSettings first and never pass it on:
 * Application finds the current store by itself and keeps the identifier in it. Each store has to
 * be closed by the end of its test, since one test requires that none is current.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/BellhopError.h"
#include "platform/storage/Application.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

using ::testing::MatchesRegex;

// The 4 is the UUID version digit and [89ab] the variant, so other hex text in the same layout
// does not match.
constexpr const char* kUuidV4 =
    "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";

TEST(ApplicationTest, VersionIsADottedNumber) {
    EXPECT_THAT(std::string(Application::Version()), MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(ApplicationTest, DeviceIdentifierIsMadeOnceAndKept) {
    testing::TempFolder folder;
    std::string first;
    {
        auto settings = StoredSettings::Open(folder.Path());
        first = Application::DeviceUniqueIdentifier();
        EXPECT_THAT(first, MatchesRegex(kUuidV4));
        EXPECT_EQ(Application::DeviceUniqueIdentifier(), first);
        EXPECT_EQ(settings->GetString(Application::kDeviceIdentifierKey), first);
        // Closed without Save: the identifier must not depend on the game saving.
    }
    // The first store is closed by now, so this one has only the folder's contents to go on.
    auto settings = StoredSettings::Open(folder.Path());
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), first);
}

TEST(ApplicationTest, EachNewStoreGetsItsOwnIdentifier) {
    std::string identifiers[2];
    for (std::string& identifier : identifiers) {
        // Declared before settings, so the store closes before its folder object is destroyed.
        testing::TempFolder folder;
        auto settings = StoredSettings::Open(folder.Path());
        identifier = Application::DeviceUniqueIdentifier();
        EXPECT_THAT(identifier, MatchesRegex(kUuidV4));
    }
    EXPECT_NE(identifiers[0], identifiers[1]);
}

TEST(ApplicationTest, DeviceIdentifierNeedsOpenSettings) {
    ASSERT_FALSE(StoredSettings::HasCurrent());
    EXPECT_THROW(Application::DeviceUniqueIdentifier(), BellhopError);
}

TEST(ApplicationTest, DataFolderMustBeSetBeforeUse) {
    Application::SetDataFolderPath({});
    EXPECT_THROW(Application::DataFolderPath(), BellhopError);
    Application::SetDataFolderPath("/data/bellhop");
    EXPECT_EQ(Application::DataFolderPath(), std::filesystem::path("/data/bellhop"));
    // The path outlives the test as static state, so it is cleared again.
    Application::SetDataFolderPath({});
}

}  // namespace
}  // namespace bellhop::platform
