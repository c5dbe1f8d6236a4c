#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Observable.h"
#include "platform/storage/JsonRecords.h"
#include "records/EntityType.h"
#include "records/InventoryType.h"

namespace bellhop::game {

class GameConfig;

// The saved game: the record under "model" (character, cash, hotel, flags,
// carried supplies, joystick setting) and the operations on every other key
// of the save: per hotel (level, progress), per place (level, bought, in use,
// look, pile cash, toilet visits) and the login and unlock counters. This is
// the one class that builds saved keys.
//
// Every write is committed to the store at once. No operation raises a change
// notification: writers that change what the HUD shows call SetChanged.
//
// It is also the observable model the gameplay HUD displays.
class GameModel : public core::Observable {
public:
    static constexpr std::string_view kModelKey = "model";
    // Where an unreadable "model" text is kept, so that a fresh game does not
    // overwrite the only copy.
    static constexpr std::string_view kBrokenModelKey = "model.broken";

    // Saved, in this order.
    int32_t Player = 0;
    int64_t Cash = 0;
    int32_t Hotel = 0;
    bool IsNoAds = false;
    std::vector<level::InventoryType> InventoryTypes;
    bool JoystickVisibility = false;
    BELLHOP_RECORD(GameModel, Player, Cash, Hotel, IsNoAds, InventoryTypes, JoystickVisibility)

    // The stored record, or a fresh one (Prepare) when there is none. An
    // unreadable record is logged and replaced by a fresh one, which is only
    // written by the next Save; the unreadable text is kept under
    // kBrokenModelKey. Members missing from a stored record read as 0, false
    // or empty.
    static std::unique_ptr<GameModel> Load(const GameConfig& config);
    // The hotel of the stored record, read without loading it (no message,
    // nothing kept aside): the configuration's default hotel when there is
    // no record or it cannot be read, as Load would have it.
    static int32_t SavedHotel(const GameConfig& config);
    // Writes the record to "model" and commits.
    void Save() const;
    // Deletes "model" and commits.
    static void Remove();
    // Fields of a loaded record outside what the game has (a negative Cash)
    // are brought into range; the record as stored is kept under
    // kBrokenModelKey and the mended one saved.
    void KeepInRange();
    // The values of a fresh game: cash and hotel from the configuration, no
    // no-ads flag, joystick hidden.
    void Prepare(const GameConfig& config);

    // "Hotel" + hotel + the kind's name + number: Hotel2Room0.
    static std::string GenerateEntityID(int32_t hotel, level::EntityType type, int32_t number);

    // Level (1 when never saved) and total progress of the current Hotel.
    int32_t LoadLvl() const;
    void SaveLvl(int32_t lvl) const;
    int32_t LoadProgress() const;
    void SaveProgress(int32_t progress) const;

    // Per place, by entity identifier.
    static int32_t LoadPlaceLvl(std::string_view id);
    static void SavePlaceLvl(std::string_view id, int32_t lvl);
    static bool LoadPlaceIsUsed(std::string_view id);
    static void SavePlaceIsUsed(std::string_view id, int32_t isUsed);
    // Also true, whatever is stored, for the places of the current Hotel
    // that are bought from the start.
    bool LoadPlaceIsPurchased(std::string_view id) const;
    // Bought from the start in every hotel: area 1 and room 0. The one home
    // of that rule; play reads it through LoadPlaceIsPurchased, the content
    // check calls it directly.
    static bool IsBoughtFromStart(level::EntityType type, int32_t number);
    static void SavePlaceIsPurchased(std::string_view id);
    static int32_t LoadPlaceVisualIndex(std::string_view id);
    static void SavePlaceVisualIndex(std::string_view id, int32_t visualIndex);
    // Stored as decimal text, so piles beyond 32 bits survive. A stored text
    // that is not a whole number is logged with its key and counts as 0.
    static int64_t LoadPlaceCash(std::string_view id);
    static void SavePlaceCash(std::string_view id, int64_t cash);
    static int32_t LoadVisitsCount(std::string_view id);
    static void SaveVisitsCount(std::string_view id, int32_t numberOfVisits);

    // 1 once the unlock ad of character playerIndex was watched.
    static int32_t LoadWatchAdsTimes(int32_t playerIndex);
    // Stores the watched count of character playerIndex and flushes it.
    static void SaveWatchAdsTimes(int32_t playerIndex, int32_t times);

    // The guide to the next action: the steps the player has done (one bit
    // per step, 0 when never saved), and whether it is switched on (on when
    // never saved). Each save flushes.
    static int32_t LoadGuideSteps();
    static void SaveGuideSteps(int32_t steps);
    static bool LoadGuideOn();
    static void SaveGuideOn(bool on);
    // The player's switches on the settings screen: sound, music, vibration
    // (all on when never saved). Kept apart from the saved game's record, so
    // a new game keeps them.
    static bool LoadSoundOn();
    static void SaveSoundOn(bool on);
    static bool LoadMusicOn();
    static void SaveMusicOn(bool on);
    static bool LoadVibrationOn();
    static void SaveVibrationOn(bool on);

    // Consecutive login days (1 when never saved).
    static int32_t LoadLoginDays();
    static void SaveLoginDay();
    static void ResetLoginDays();
};

}  // namespace bellhop::game
