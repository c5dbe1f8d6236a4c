/*
 * Reads and writes the saved game in the settings store. The main record travels as one JSON text:
 * Load parses it and passes it through KeepInRange, or falls back to a fresh model filled by
 * Prepare, and Save writes it back. Other values live under their own keys, made of a prefix plus
 * a hotel number, place identifier or character index, and most counts and levels are read through
 * LoadInRange, which repairs the store when a value is out of range. The hotel-level methods and
 * LoadPlaceIsPurchased depend on the current Hotel, so that field must be set before they are
 * called.
 */
#include "records/GameModel.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <system_error>

#include "core/Log.h"
#include "platform/BellhopError.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameConstants.h"
#include "records/config/GameConfig.h"
#include "utilities/EnumUtils.h"

namespace bellhop::game {

namespace {

platform::StoredSettings& Store() {
    return platform::StoredSettings::Current();
}

// The parts are joined with no separator: "Lvl" and "Hotel2Room0" give "LvlHotel2Room0". Changing
// a prefix orphans the values already saved under it.
std::string Key(std::string_view prefix, std::string_view id) {
    std::string key;
    key.reserve(prefix.size() + id.size());
    key.append(prefix).append(id);
    return key;
}

std::string Key(std::string_view prefix, int32_t index) {
    return Key(prefix, std::to_string(index));
}

void SetInt(const std::string& key, int32_t value) {
    platform::StoredSettings& store = Store();
    store.SetInt(key, value);
    store.Save();
}

// Held in 64 bits because LoadInRange compares it with the 64-bit stored value before narrowing.
constexpr int64_t kMostInt32 = std::numeric_limits<int32_t>::max();

// Keeps the stored value of key as it was under "<key>.broken" (as an
// unreadable saved game is kept); the caller stores what is played instead.
void KeepAside(const std::string& key, const std::string& found, const std::string& range,
               const std::string& played) {
    core::Log::Error("The saved \"" + key + "\" holds " + found + ", outside " + range +
                     "; it is played as " + played + ". The stored value is kept under \"" + key +
                     ".broken\"");
    platform::StoredSettings& store = Store();
    // Not committed here: the caller's own save, which must follow, writes out the copy as well.
    store.CopyValue(key, key + ".broken");
}

// A stored count or level, read into [lowest, highest]: a value outside is
// kept aside and the nearest end of the range is played and saved. A key
// that is missing or holds no integer gives fallback.
int32_t LoadInRange(const std::string& key, int32_t fallback, int32_t lowest, int64_t highest) {
    // For example, a place level stored as 250 with the range 0 to 100 is logged, copied to the
    // ".broken" key, saved as 100 and returned as 100. The next read finds 100 and is silent.
    platform::StoredSettings& store = Store();
    const std::optional<int64_t> stored = store.GetInteger(key);
    if (!stored) {
        // Nothing is written for a missing key, so the fallback is not turned into a stored value
        // by reading.
        return fallback;
    }
    if (*stored >= lowest && *stored <= highest) {
        return static_cast<int32_t>(*stored);
    }
    // The narrowing is exact only while highest fits in 32 bits, which holds for kLevelCeiling and
    // kMostInt32; a new caller must keep to that.
    const auto played = static_cast<int32_t>(std::clamp<int64_t>(*stored, lowest, highest));
    KeepAside(key, std::to_string(*stored),
              std::to_string(lowest) + " to " + std::to_string(highest), std::to_string(played));
    // Must come after KeepAside, which copies whatever the key holds at that moment.
    SetInt(key, played);
    return played;
}

// A whole decimal number with an optional minus sign, nothing around it.
bool ParseCash(std::string_view text, int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // The end test refuses trailing characters: "12a" parses as 12 but stops before the "a". A
    // number beyond 64 bits gives an error, as does empty text. The value may have been written
    // even when the result is false, so callers must not use it then.
    return error == std::errc() && end == last && first != last;
}

}  // namespace

std::unique_ptr<GameModel> GameModel::Load(const GameConfig& config) {
    platform::StoredSettings& store = Store();
    auto model = std::make_unique<GameModel>();
    const platform::StoredSettings::ValueType type = store.TypeOf(kModelKey);
    const std::string text = store.GetString(kModelKey, "");
    // An empty text counts as no saved game, so it starts afresh without an error message or a
    // kept copy.
    if (type == platform::StoredSettings::ValueType::None ||
        (type == platform::StoredSettings::ValueType::Text && text.empty())) {
        model->Prepare(config);
        return model;
    }
    std::string problem;
    // A value of another type is never parsed; it joins the parse failures below with its own
    // explanation.
    if (type != platform::StoredSettings::ValueType::Text) {
        problem = std::string("the value is ") + platform::StoredSettings::TypeName(type) +
                  ", not the record's text";
    } else {
        try {
            platform::JsonRecords::FromText(text, *model, kModelKey);
            model->KeepInRange();
            return model;
        } catch (const std::exception& error) {
            // Every parse or type error of the record: bad syntax, a number
            // beyond range, a member of the wrong type.
            problem = error.what();
        }
    }
    std::string message = "The saved game under \"";
    message.append(kModelKey).append("\" cannot be read (").append(problem);
    message.append("); a new game starts. The unreadable value is kept under \"");
    message.append(kBrokenModelKey).append("\"");
    core::Log::Error(message);
    // Kept before anything can overwrite it, as it was stored.
    store.CopyValue(kModelKey, kBrokenModelKey);
    // Commits the copy only. The record's own key still holds the unreadable value, so until a
    // Save replaces it, another Load takes this same path.
    store.Save();
    // A new object, so that nothing a failed parse may have written into the first one reaches the
    // fresh game.
    model = std::make_unique<GameModel>();
    model->Prepare(config);
    return model;
}

int32_t GameModel::SavedHotel(const GameConfig& config) {
    platform::StoredSettings& store = Store();
    if (store.TypeOf(kModelKey) == platform::StoredSettings::ValueType::Text) {
        // Parsed into a throwaway model, without KeepInRange, so a negative Cash is neither mended
        // nor reported here.
        GameModel stored;
        try {
            platform::JsonRecords::FromText(store.GetString(kModelKey, ""), stored, kModelKey);
            return stored.Hotel;
        } catch (const std::exception&) {
            // Load tells the player; a fresh game starts at the default.
        }
    }
    return config.DefaultHotel;
}

void GameModel::KeepInRange() {
    // A Hotel outside the build is brought to the nearest hotel of the build
    // when play starts.
    if (Cash >= 0) {
        return;
    }
    core::Log::Error("The saved game under \"" + std::string(kModelKey) + "\" holds Cash " +
                     std::to_string(Cash) + ", below 0; it is played as 0. The stored value is " +
                     "kept under \"" + std::string(kBrokenModelKey) + "\"");
    Cash = 0;
    platform::StoredSettings& store = Store();
    // The copy has to precede Save, which overwrites the record with this object, and Cash has to
    // be 0 by then or the negative amount would be stored again.
    store.CopyValue(kModelKey, kBrokenModelKey);
    Save();
}

void GameModel::Save() const {
    platform::StoredSettings& store = Store();
    // Writes the whole record from this object, so changes made to the stored text since it was
    // loaded are lost.
    store.SetString(kModelKey, platform::JsonRecords::ToText(*this));
    store.Save();
}

void GameModel::Remove() {
    platform::StoredSettings& store = Store();
    store.DeleteKey(kModelKey);
    store.Save();
}

// Leaves Player and InventoryTypes alone. Load calls it on a newly made model, where they are
// still 0 and empty; on a used model they would keep their values.
void GameModel::Prepare(const GameConfig& config) {
    Cash = config.DefaultCash;
    Hotel = config.DefaultHotel;
    IsNoAds = false;
    JoystickVisibility = false;
}

std::string GameModel::GenerateEntityID(int32_t hotel, level::EntityType type, int32_t number) {
    std::string id = "Hotel";
    id += std::to_string(hotel);
    id += utilities::EnumUtils::ToString(type);
    id += std::to_string(number);
    return id;
}

int32_t GameModel::LoadLvl() const {
    // The fallback and the lowest level are both 1, so a stored 0 is treated as out of range and
    // played as 1. With Hotel 2 the key is "HotelLvl2".
    return LoadInRange(Key("HotelLvl", Hotel), 1, 1, GameConstants::kLevelCeiling);
}

void GameModel::SaveLvl(int32_t lvl) const {
    SetInt(Key("HotelLvl", Hotel), lvl);
}

int32_t GameModel::LoadProgress() const {
    return LoadInRange(Key("HotelProgress", Hotel), 0, 0, kMostInt32);
}

void GameModel::SaveProgress(int32_t progress) const {
    SetInt(Key("HotelProgress", Hotel), progress);
}

int32_t GameModel::LoadPlaceLvl(std::string_view id) {
    // Unlike a hotel's level, a place's may be 0, which is also what a place never saved reads as.
    return LoadInRange(Key("Lvl", id), 0, 0, GameConstants::kLevelCeiling);
}

void GameModel::SavePlaceLvl(std::string_view id, int32_t lvl) {
    SetInt(Key("Lvl", id), lvl);
}

bool GameModel::LoadPlaceIsUsed(std::string_view id) {
    // Only a stored 1 means in use; any other number passed to SavePlaceIsUsed reads back as
    // false.
    return Store().GetInt(Key("IsUsed", id), 0) == 1;
}

void GameModel::SavePlaceIsUsed(std::string_view id, int32_t isUsed) {
    SetInt(Key("IsUsed", id), isUsed);
}

namespace {

struct StartPlace {
    level::EntityType type;
    int32_t number;
};
// Both the purchase lookup and IsBoughtFromStart walk this table, so adding an entry changes them
// together.
constexpr StartPlace kBoughtFromStart[] = {{level::EntityType::Area, 1},
                                           {level::EntityType::Room, 0}};

}  // namespace

bool GameModel::IsBoughtFromStart(level::EntityType type, int32_t number) {
    for (const StartPlace& place : kBoughtFromStart) {
        if (place.type == type && place.number == number) {
            return true;
        }
    }
    return false;
}

bool GameModel::LoadPlaceIsPurchased(std::string_view id) const {
    for (const StartPlace& place : kBoughtFromStart) {
        // Identifiers are built for the current Hotel only. While Hotel is 2, "Hotel2Room0" is
        // bought without a look at the store, but "Hotel3Room0" depends on its stored flag.
        if (id == GenerateEntityID(Hotel, place.type, place.number)) {
            return true;
        }
    }
    return Store().GetInt(Key("IsPurchased", id), 0) == 1;
}

void GameModel::SavePlaceIsPurchased(std::string_view id) {
    SetInt(Key("IsPurchased", id), 1);
}

int32_t GameModel::LoadPlaceVisualIndex(std::string_view id) {
    return LoadInRange(Key("VisualIndex", id), 0, 0, GameConstants::kLevelCeiling);
}

void GameModel::SavePlaceVisualIndex(std::string_view id, int32_t visualIndex) {
    SetInt(Key("VisualIndex", id), visualIndex);
}

int64_t GameModel::LoadPlaceCash(std::string_view id) {
    const std::string key = Key("Cash", id);
    // A pile never saved reads as the text "0" and so passes the parse without a message.
    const std::string text = Store().GetString(key, "0");
    int64_t cash = 0;
    if (!ParseCash(text, cash)) {
        core::Log::Error("Saved pile cash \"" + key + "\" holds \"" + text +
                         "\", which is not a whole number of at most 64 bits; the pile counts "
                         "as 0");
        // The unreadable text stays where it is, with no copy kept, until the next SavePlaceCash
        // for this place replaces it.
        return 0;
    }
    // A negative amount is a readable number, so it is handled like the ranged counts: copied
    // aside first, then replaced by 0 in the store. LoadInRange can't serve here because piles are
    // stored as text and may exceed 32 bits.
    if (cash < 0) {
        KeepAside(key, "\"" + text + "\"",
                  "0 to " + std::to_string(std::numeric_limits<int64_t>::max()), "0");
        SavePlaceCash(id, 0);
        return 0;
    }
    return cash;
}

void GameModel::SavePlaceCash(std::string_view id, int64_t cash) {
    platform::StoredSettings& store = Store();
    store.SetString(Key("Cash", id), std::to_string(cash));
    store.Save();
}

int32_t GameModel::LoadVisitsCount(std::string_view id) {
    return LoadInRange(Key("VisitsCount", id), 0, 0, kMostInt32);
}

void GameModel::SaveVisitsCount(std::string_view id, int32_t numberOfVisits) {
    SetInt(Key("VisitsCount", id), numberOfVisits);
}

int32_t GameModel::LoadWatchAdsTimes(int32_t playerIndex) {
    // The index is part of the key: character 2 uses "target_watch_ads_times2".
    return LoadInRange(Key(GameConstants::kTargetWatchAdsTimes, playerIndex), 0, 0, kMostInt32);
}

void GameModel::SaveWatchAdsTimes(int32_t playerIndex, int32_t times) {
    platform::StoredSettings& store = Store();
    store.SetInt(Key(GameConstants::kTargetWatchAdsTimes, playerIndex), times);
    store.Save();
}

int32_t GameModel::LoadGuideSteps() {
    // Read without a range, because the number is a set of bits and clamping it would change which
    // steps count as done.
    return Store().GetInt("GuideSteps", 0);
}

void GameModel::SaveGuideSteps(int32_t steps) {
    SetInt("GuideSteps", steps);
}

bool GameModel::LoadGuideOn() {
    // The key stores the opposite of the result, so a missing value, read as 0, means the guide is
    // on. SaveGuideOn inverts in the same way, and the two must change together.
    return Store().GetInt("GuideOff", 0) == 0;
}

void GameModel::SaveGuideOn(bool on) {
    SetInt("GuideOff", on ? 0 : 1);
}

int32_t GameModel::LoadLoginDays() {
    return LoadInRange(std::string(GameConstants::kLoginDays), 1, 1, kMostInt32);
}

void GameModel::SaveLoginDay() {
    // A count never saved loads as 1, so the first day added stores 2. An out-of-range count is
    // mended by the load before the addition.
    SetInt(std::string(GameConstants::kLoginDays), LoadLoginDays() + 1);
}

void GameModel::ResetLoginDays() {
    SetInt(std::string(GameConstants::kLoginDays), 1);
}

}  // namespace bellhop::game

namespace bellhop::game {

bool GameModel::LoadSoundOn() {
    // The default of 1 makes a missing switch read as on, and any number but 0 counts as on. The
    // music and vibration switches follow the same rule.
    return Store().GetInt(GameConstants::kSoundOn, 1) != 0;
}

void GameModel::SaveSoundOn(bool on) {
    SetInt(std::string(GameConstants::kSoundOn), on ? 1 : 0);
}

bool GameModel::LoadMusicOn() {
    return Store().GetInt(GameConstants::kMusicOn, 1) != 0;
}

void GameModel::SaveMusicOn(bool on) {
    SetInt(std::string(GameConstants::kMusicOn), on ? 1 : 0);
}

bool GameModel::LoadVibrationOn() {
    return Store().GetInt(GameConstants::kVibrationOn, 1) != 0;
}

void GameModel::SaveVibrationOn(bool on) {
    SetInt(std::string(GameConstants::kVibrationOn), on ? 1 : 0);
}

}  // namespace bellhop::game
