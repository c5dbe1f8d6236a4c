#pragma once

#include <cstdint>
#include <string_view>

#include "records/EntityType.h"

namespace bellhop::game {

// Constants shared by the game: icon tags placed in texts, the names of the
// stored counters, place captions and the development-build tests.
class GameConstants {
public:
    // Inline sprite tags: the text renderer draws the named sprite in the line.
    static constexpr std::string_view CashIcon = "<sprite=\"CashIcon\" index=0>";
    static constexpr std::string_view AdsIcon = "<sprite=\"AdsIcon\" index=0>";
    static constexpr std::string_view ClockIcon = "<sprite=\"ClockIcon\" index=0>";

    // Stored-settings keys of the login counters and the character unlocks.
    // The highest level a hotel or a place may be saved at: the hotels have
    // a handful, and a stored level beyond is read as this one.
    static constexpr int32_t kLevelCeiling = 100;
    static constexpr std::string_view kLoginDays = "login_days";
    static constexpr std::string_view kTargetLoginDays = "target_login_days";
    static constexpr std::string_view kTargetWatchAdsTimes = "target_watch_ads_times";
    static constexpr std::string_view kLoginDate = "login_date";
    // Stored-settings keys of the settings screen's switches.
    static constexpr std::string_view kSoundOn = "sound_on";
    static constexpr std::string_view kMusicOn = "music_on";
    static constexpr std::string_view kVibrationOn = "vibration_on";

    // The caption of a kind of place; empty for kinds without one.
    static std::string_view GetName(level::EntityType type);

    // A development build: developer tools and development-only behaviour.
    static bool IsDebugBuild();
    // A development build running on a device whose model name starts with
    // "iPad".
    static bool IsDeveloperIPad();
};

}  // namespace bellhop::game
