/*
 * Checks how starts of the game are counted into a run of login days, and how the date of the last
 * counted start is written as text and read back. The fixture gives the manager a clock that
 * returns `now`, so a test moves time by choosing the moment it passes to StartAt(). Each start
 * runs Initialize(), which weighs that moment against the date under "login_date"; the tests then
 * read the count through GameModel and the date from the store. The date text tests at the end
 * need no store.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/storage/CapturedLog.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/GameModel.h"
#include "records/LoginManager.h"

namespace bellhop::game {
namespace {

using namespace std::chrono_literals;
using platform::StoredSettings;
using platform::testing::CapturedLog;
using platform::testing::TempFolder;
using TimePoint = LoginManager::TimePoint;

class LoginManagerTest : public ::testing::Test {
protected:
    // GameModel's static calls are handed no store, so one must be open before a test uses them.
    void SetUp() override { store = StoredSettings::Open(folder.Path()); }

    // Starts the game at `now`.
    void StartAt(TimePoint at) {
        // The clock is set first because the manager reads it during Initialize().
        now = at;
        manager.Initialize(model);
    }

    TimePoint StoredDate() {
        TimePoint date;
        EXPECT_TRUE(LoginManager::TryParseDate(store->GetString("login_date"), date))
            << store->GetString("login_date");
        return date;
    }

    // Members are destroyed in reverse order, so the store goes before the folder it keeps its
    // data in.
    TempFolder folder;
    std::unique_ptr<StoredSettings> store;
    GameModel model;
    TimePoint now = TimePoint(std::chrono::seconds(1'800'000'000));
    LoginManager manager{[this] { return now; }};
};

// Under 24 hours changes nothing, from 24 up to 48 hours adds a day, and 48 hours or more starts
// again at 1. The steps cover both sides of each limit.
TEST_F(LoginManagerTest, CountsStartsByWholeDaysSinceTheLastCountedOne) {
    const TimePoint first = now;
    StartAt(first);
    EXPECT_EQ(GameModel::LoadLoginDays(), 1);
    EXPECT_EQ(StoredDate(), first);

    struct Step {
        std::chrono::seconds after;  // since the last counted start
        int32_t days;
        bool dateMoves;
    };
    const Step steps[] = {
        {10h, 1, false},                          // within a day: nothing changes
        {23h + 59min, 1, false}, {30h, 2, true},  // the next day counts
        {24h, 3, true},          {47h + 59min, 4, true}, {50h, 1, true},  // a day missed: back to 1
        {48h, 1, true},
    };
    // Moves on only with a counted start, so the step of 23 h 59 min is measured from the first
    // start and not from the one at 10 h.
    TimePoint last = first;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.after.count()) + " s");
        StartAt(last + step.after);
        EXPECT_EQ(GameModel::LoadLoginDays(), step.days);
        EXPECT_EQ(StoredDate(), step.dateMoves ? now : last);
        if (step.dateMoves) {
            last = now;
        }
    }
}

// Had the start at 20 h moved the stored date, the one at 40 h would be only 20 h later and the
// count would stay at 1.
TEST_F(LoginManagerTest, StartsWithinADayNeverMoveTheReference) {
    StartAt(now);
    const TimePoint first = now;
    StartAt(first + 20h);
    StartAt(first + 40h);  // 40 h after the counted start, though 20 h after the last
    EXPECT_EQ(GameModel::LoadLoginDays(), 2);
    EXPECT_EQ(StoredDate(), first + 40h);
}

// The stored date is the telling check: a restarted count would also read 1, but it would have
// moved the date back.
TEST_F(LoginManagerTest, ClockSetBackChangesNothing) {
    StartAt(now);
    const TimePoint first = now;
    StartAt(first - 72h);
    EXPECT_EQ(GameModel::LoadLoginDays(), 1);
    EXPECT_EQ(StoredDate(), first);
}

// Among the refused texts are a thirteenth month, 30 February, an offset without minutes and hour
// 25, but also well-formed dates in the years 9999 and 1500.
TEST_F(LoginManagerTest, UnreadableStoredDateIsReportedAndCountingRestartsFromNow) {
    for (const char* text :
         {"yesterday", "2026-13-01 00:00:00", "2026-02-30 10:00:00", "2026-12-23 02:15:04 +01",
          "2026-12-23 25:00:00", "9999-12-31 23:59:59 +0000", "1500-06-01 12:00:00"}) {
        SCOPED_TRACE(text);
        store->SetString("login_date", text);
        // With 4 stored, a count that was raised would read 5 and one that was reset would read 1;
        // it must do neither.
        store->SetInt("login_days", 4);
        // A new capture for each text, so the single expected line belongs to this start.
        CapturedLog log;
        StartAt(now + 1h);
        EXPECT_EQ(GameModel::LoadLoginDays(), 4);
        EXPECT_EQ(StoredDate(), now);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(text), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("login_date"), std::string::npos);
    }
}

// The times are whole seconds because the text carries nothing finer, which lets the comparison be
// exact.
TEST(LoginDateTextTest, ReadsBackToTheSecond) {
    for (int64_t seconds : {int64_t{0}, int64_t{1'700'000'000}, int64_t{1'774'746'000},
                            int64_t{1'792'893'599}, int64_t{4'102'444'800}}) {
        const TimePoint time{std::chrono::seconds(seconds)};
        const std::string text = LoginManager::FormatDate(time);
        TimePoint back;
        ASSERT_TRUE(LoginManager::TryParseDate(text, back)) << text;
        EXPECT_EQ(back, time) << text;
    }
}

// An offset is subtracted to get UTC: 02:15:04 +0100 is 01:15:04, and 20:45:04 -0430 on the day
// before is 01:15:04 as well, past midnight.
TEST(LoginDateTextTest, OffsetsAreHonoured) {
    TimePoint time;
    ASSERT_TRUE(LoginManager::TryParseDate("2026-12-23 02:15:04 +0100", time));
    const TimePoint utc =
        TimePoint(std::chrono::sys_days(std::chrono::year(2026) / std::chrono::December / 23)
                      .time_since_epoch() +
                  1h + 15min + 4s);
    EXPECT_EQ(time, utc);
    ASSERT_TRUE(LoginManager::TryParseDate("2026-12-22 20:45:04 -0430", time));
    EXPECT_EQ(time, utc);
    // Without an offset the text is local time.
    ASSERT_TRUE(LoginManager::TryParseDate("2026-12-23 02:15:04", time));
    // Parsing and formatting both use local time, so the first 19 characters must match whatever
    // time zone the machine is in.
    const std::string local = LoginManager::FormatDate(time);
    EXPECT_EQ(local.substr(0, 19), "2026-12-23 02:15:04");
}

}  // namespace
}  // namespace bellhop::game
