/*
 * Decides at game start whether the run of login days grows, restarts or stays, by comparing the
 * clock with a stored reference time. Initialize reads the reference, updates the counter through
 * GameModel and then stores the new reference. The reference is text written by FormatDate and
 * read by TryParseDate, and those two must agree on the form or saved references become
 * unreadable. The time comes from a replaceable clock function, which must be callable whenever
 * Now is used.
 */
#include "records/LoginManager.h"

#include <time.h>

#include <cstdio>
#include <utility>

#include "core/Log.h"
#include "platform/WallClock.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"

namespace bellhop::game {

namespace {

using std::chrono::seconds;

// Takes exactly the given count of digits, with no sign or spaces, and moves the position only on
// success. The value may be changed even on failure.
bool ReadNumber(std::string_view text, size_t& position, size_t digits, int& value) {
    if (position + digits > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[position + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    position += digits;
    return true;
}

bool ReadChar(std::string_view text, size_t& position, char expected) {
    if (position >= text.size() || text[position] != expected) {
        return false;
    }
    ++position;
    return true;
}

}  // namespace

LoginManager::LoginManager() : LoginManager([] { return platform::WallClock::Now(); }) {}

LoginManager::LoginManager(NowProvider now) : _now(std::move(now)) {}

void LoginManager::SetNowProvider(NowProvider now) {
    _now = std::move(now);
}

LoginManager::TimePoint LoginManager::Now() const {
    // The stored text has no fractions of a second, so they are dropped here to compare times of
    // equal precision.
    return std::chrono::floor<seconds>(_now());
}

void LoginManager::Initialize(GameModel& gameModel) {
    // On a first start this stores and returns the present time, so the difference below is about
    // zero and the counter is left alone.
    const TimePoint last = LoadLastLoginDate();
    const TimePoint now = Now();
    // Whole hours are divided by 24, dropping the rest: 47 h 59 min gives 47 and then 1 day, 48 h
    // gives 2. A clock set back gives zero or a negative count, which changes nothing until time
    // has passed the reference again.
    const auto days = std::chrono::floor<std::chrono::hours>(now - last).count() / 24;
    if (days == 1) {
        gameModel.SaveLoginDay();
    } else if (days >= 2) {
        gameModel.ResetLoginDays();
    } else {
        return;
    }
    SaveLoginDate(FormatDate(now));
}

LoginManager::TimePoint LoginManager::LoadLastLoginDate() {
    platform::StoredSettings& store = platform::StoredSettings::Current();
    const std::string text = store.GetString(GameConstants::kLoginDate, "");
    TimePoint last;
    if (!text.empty() && TryParseDate(text, last)) {
        return last;
    }
    const TimePoint now = Now();
    if (!text.empty()) {
        core::Log::Error("The stored last login \"" + std::string(GameConstants::kLoginDate) +
                         "\" holds \"" + text +
                         "\", which is not a date and time the game's clock holds (" +
                         platform::WallClock::RangeText() + "); counting login days from now");
    }
    // Reached for missing and unreadable text alike. Storing the present time means the error is
    // not logged again at the next start, and the run of days is kept.
    SaveLoginDate(FormatDate(now));
    return now;
}

void LoginManager::SaveLoginDate(std::string_view date) {
    platform::StoredSettings& store = platform::StoredSettings::Current();
    store.SetString(GameConstants::kLoginDate, date);
    store.Save();
}

std::string LoginManager::FormatDate(TimePoint time) {
    const time_t seconds = static_cast<time_t>(time.time_since_epoch().count());
    struct tm local {};
    localtime_r(&seconds, &local);
    const long offset = local.tm_gmtoff;
    // The size of the offset is taken without its sign, which is printed separately, so hours and
    // minutes both come out positive: -12600 seconds becomes 210 minutes and prints as "-0330".
    const int offsetMinutes = static_cast<int>(((offset < 0 ? -offset : offset) / 60) % (24 * 60));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d%02d",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

bool LoginManager::TryParseDate(std::string_view text, TimePoint& time, bool* outOfRange) {
    if (outOfRange != nullptr) {
        *outOfRange = false;
    }
    TimePoint parsed;
    if (!TryParseText(text, parsed)) {
        return false;
    }
    // The form was fine but the clock can't hold the date; only this case sets the flag, so a
    // caller can tell it from malformed text. The time argument is written only on success.
    if (!platform::WallClock::FromSeconds(parsed)) {
        if (outOfRange != nullptr) {
            *outOfRange = true;
        }
        return false;
    }
    time = parsed;
    return true;
}

bool LoginManager::TryParseText(std::string_view text, TimePoint& time) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, at, 4, year) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, month) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, day) || !ReadChar(text, at, ' ') ||
        !ReadNumber(text, at, 2, hour) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, minute) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, second)) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The calendar check refuses dates such as 30 February, and a leap second written as 60 is
    // refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    if (at == text.size()) {
        // Local time without an offset: the C library resolves it.
        struct tm local {};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value asks mktime to work out whether daylight-saving time applied at that
        // local time.
        local.tm_isdst = -1;
        const time_t seconds = mktime(&local);
        // This is how mktime reports failure, so the one second before the 1970 epoch, which has
        // the same value, is refused as well.
        if (seconds == static_cast<time_t>(-1)) {
            return false;
        }
        time = TimePoint(std::chrono::seconds(seconds));
        return true;
    }
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadChar(text, at, ' ') || at >= text.size()) {
        return false;
    }
    const char sign = text[at++];
    // After the sign come exactly four digits and then the end of the text, up to 2359.
    if ((sign != '+' && sign != '-') || !ReadNumber(text, at, 2, offsetHours) ||
        !ReadNumber(text, at, 2, offsetMinutes) || at != text.size() || offsetHours > 23 ||
        offsetMinutes > 59) {
        return false;
    }
    const auto offset = std::chrono::hours(offsetHours) + std::chrono::minutes(offsetMinutes);
    // With an explicit offset the device's time zone plays no part. A positive offset is
    // subtracted: "02:15:04 +0100" is 01:15:04 UTC, while "-0100" would give 03:15:04.
    const auto utc = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(hour) +
                     std::chrono::minutes(minute) + std::chrono::seconds(second) -
                     (sign == '-' ? -offset : offset);
    time = TimePoint(std::chrono::duration_cast<std::chrono::seconds>(utc));
    return true;
}

}  // namespace bellhop::game
