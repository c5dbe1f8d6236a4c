#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace bellhop::game {

class GameModel;

// Counts the days on which the game was started in a row. The reference is
// the stored "login_date" (local date and time to the second, with its UTC
// offset: "2026-12-23 02:15:04 +0100", so it reads back to the same second
// across daylight-saving changes). Days are whole 24-hour periods of elapsed
// time, not calendar dates.
class LoginManager : public platform::Object {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = std::chrono::time_point<Clock, std::chrono::seconds>;
    using NowProvider = std::function<Clock::time_point()>;

    // On the game's wall clock (platform::WallClock).
    LoginManager();
    // On another clock (tests, replays).
    explicit LoginManager(NowProvider now);

    void SetNowProvider(NowProvider now);
    // Now, to the second.
    TimePoint Now() const;

    // Once per start: a start 24 to 48 hours after the last counted one adds
    // a login day, a later one starts the count again at 1, and either moves
    // the reference to now; a start within 24 hours changes nothing.
    void Initialize(GameModel& gameModel);

    // The stored reference. When none is stored, now is stored and returned;
    // a stored text that cannot be read is logged and replaced the same way.
    TimePoint LoadLastLoginDate();
    // Writes "login_date" and commits.
    void SaveLoginDate(std::string_view date);

    // The stored text form, in local time with the UTC offset.
    static std::string FormatDate(TimePoint time);
    // Reads FormatDate's form; without an offset the text is taken as local
    // time. False for anything else, and for a date the game's clock cannot
    // hold (platform::WallClock::FromSeconds), which sets outOfRange.
    static bool TryParseDate(std::string_view text, TimePoint& time, bool* outOfRange = nullptr);

private:
    // The text's form alone, whatever the date.
    static bool TryParseText(std::string_view text, TimePoint& time);

    NowProvider _now;
};

}  // namespace bellhop::game
