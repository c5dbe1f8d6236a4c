/*
 * Checks how BrokenFile renames a damaged database out of the way and how it forms the time stamp
 * used in the new name. The fixture gives each test its own temporary folder, the tests write
 * small text files in place of a database and its SQLite companions, and MoveAside returns the
 * path against which the results are read back. The stamp is passed in as fixed text, so the
 * expected names do not depend on the clock.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/BellhopError.h"
#include "platform/storage/BrokenFile.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr const char* kStamp = "20261223-021500";

class BrokenFileTest : public ::testing::Test {
protected:
    fs::path Db() const { return _folder / "settings.sqlite3"; }
    fs::path At(const std::string& name) const { return _folder / name; }

    TempFolder _folder;
};

TEST_F(BrokenFileTest, MovesTheFileAndItsCompanionsUnderOneName) {
    TempFolder::WriteFile(Db(), "db");
    TempFolder::WriteFile(At("settings.sqlite3-wal"), "wal");
    TempFolder::WriteFile(At("settings.sqlite3-shm"), "shm");

    // The companion suffix goes after the new name, giving
    // settings.sqlite3.broken-20261223-021500-wal, so SQLite would still find the log beside the
    // moved database.
    const fs::path moved = BrokenFile::MoveAside(Db(), kStamp);

    EXPECT_EQ(moved, At("settings.sqlite3.broken-20261223-021500"));
    EXPECT_EQ(TempFolder::ReadFile(moved), "db");
    EXPECT_EQ(TempFolder::ReadFile(moved.string() + "-wal"), "wal");
    EXPECT_EQ(TempFolder::ReadFile(moved.string() + "-shm"), "shm");
    EXPECT_FALSE(fs::exists(Db()));
    EXPECT_FALSE(fs::exists(At("settings.sqlite3-wal")));
    EXPECT_FALSE(fs::exists(At("settings.sqlite3-shm")));
    // The source had no journal, so none may appear: absent companions are skipped.
    EXPECT_FALSE(fs::exists(moved.string() + "-journal"));
}

TEST_F(BrokenFileTest, NeverReplacesAnEarlierBrokenFile) {
    TempFolder::WriteFile(At("settings.sqlite3.broken-20261223-021500"), "first");
    // Only the log of the second name is taken: the whole set must be free.
    TempFolder::WriteFile(At("settings.sqlite3.broken-20261223-021500-1-wal"), "second log");
    TempFolder::WriteFile(Db(), "third");
    TempFolder::WriteFile(At("settings.sqlite3-wal"), "third log");

    const fs::path moved = BrokenFile::MoveAside(Db(), kStamp);

    // The plain name is taken by a database and -1 by a lone log, so -2 is the first number whose
    // whole set is free.
    EXPECT_EQ(moved, At("settings.sqlite3.broken-20261223-021500-2"));
    EXPECT_EQ(TempFolder::ReadFile(moved), "third");
    EXPECT_EQ(TempFolder::ReadFile(moved.string() + "-wal"), "third log");
    EXPECT_EQ(TempFolder::ReadFile(At("settings.sqlite3.broken-20261223-021500")), "first");
    EXPECT_EQ(TempFolder::ReadFile(At("settings.sqlite3.broken-20261223-021500-1-wal")),
              "second log");
}

TEST_F(BrokenFileTest, AFileThatIsNotThereIsAnErrorNamingIt) {
    try {
        BrokenFile::MoveAside(Db(), kStamp);
        FAIL() << "moved a missing file";
    } catch (const BellhopError& error) {
        EXPECT_NE(std::string(error.what()).find(Db().string()), std::string::npos) << error.what();
    }
}

TEST(BrokenFileTimestampTest, IsLocalTimeToTheSecond) {
    // A copy, because the text getenv returns may change once setenv runs. Empty means TZ was not
    // set at all, which is restored differently from a blank value.
    std::optional<std::string> savedZone;
    if (const char* zone = std::getenv("TZ")) {
        savedZone = zone;
    }
    const auto at = std::chrono::system_clock::from_time_t(1797992100);  // 2026-12-23 02:15 UTC
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(BrokenFile::Timestamp(at), "20261223-021500");
    // POSIX writes the offset as what must be added to local time to reach UTC, hence the minus
    // sign for a zone that is ahead.
    setenv("TZ", "XYZ-8", 1);  // eight hours east of UTC
    tzset();
    // 02:15:00 UTC plus 59 seconds is 02:15:59, and eight hours on gives 10:15:59 with the seconds
    // neither rounded nor dropped.
    EXPECT_EQ(BrokenFile::Timestamp(at + std::chrono::seconds(59)), "20261223-101559");
    if (savedZone) {
        setenv("TZ", savedZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library has to reread TZ, or later local times in this process would keep the test
    // zone.
    tzset();
}

}  // namespace
}  // namespace bellhop::platform
