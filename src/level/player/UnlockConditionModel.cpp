/*
 * Decides at construction whether a character is open, and composes the hint for locked ones. The
 * condition's type selects which saved value is compared: an elevator purchase, the login days or
 * the ads watched. Afterwards a single watched ad can open a character whose own condition is
 * unmet. Apart from the login target, which is stored on first use, the code here only reads saved
 * progress.
 */
#include "level/player/UnlockConditionModel.h"

#include <string>

#include "level/GameManager.h"
#include "platform/BellhopError.h"
#include "platform/Color.h"
#include "platform/storage/StoredSettings.h"
#include "records/EntityType.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/UnlockConditionConfig.h"
#include "records/config/WatchAdsConditionConfig.h"
#include "utilities/ColorUtil.h"
#include "utilities/EnumUtils.h"

namespace bellhop::level {

namespace {

// The record of a condition, checked against the class its type needs.
template <typename TConfig>
const TConfig& Variant(int32_t playerIndex, const game::UnlockConditionConfig& config) {
    // The type tag and the record's class are set independently, so the cast checks that they
    // agree before any field specific to the condition is read.
    if (const auto* typed = dynamic_cast<const TConfig*>(&config)) {
        return *typed;
    }
    throw platform::BellhopError(
        "Character " + std::to_string(playerIndex) + ": its unlock condition of type " +
        utilities::EnumUtils::ToString(config.Type) + " is not a record of that condition");
}

constexpr platform::Color kDaysBlue = *platform::Color::FromHtml("#00A8FF");

}  // namespace

// Dereferences the manager's model straight away, so the manager must already hold a saved game.
UnlockConditionModel::UnlockConditionModel(int32_t playerIndex,
                                           const game::UnlockConditionConfig* config,
                                           const game::GameConfig& gameConfig,
                                           const GameManager& gameManager)
    : UnlockConditionModel(playerIndex, config, gameConfig, *gameManager.Model()) {}

UnlockConditionModel::UnlockConditionModel(int32_t playerIndex,
                                           const game::UnlockConditionConfig* config,
                                           const game::GameConfig& gameConfig,
                                           const game::GameModel& gameModel) {
    using utilities::ColorUtil;
    if (!config) {
        // A character listed without a condition is free to choose.
        IsUnlocked = true;
        // Returning here also keeps the null config away from the ad check at the end, which reads
        // its Type.
        return;
    }
    switch (config->Type) {
        case game::UnlockConditionType::Free:
            IsUnlocked = true;
            break;
        case game::UnlockConditionType::HotelPurchase: {
            // For hotel 2 this looks up elevator 2 in hotel 1.
            const int32_t hotel =
                Variant<game::HotelPurchaseConditionConfig>(playerIndex, *config).HotelIndex;
            // Buying the elevator numbered h in hotel h - 1 opens hotel h.
            IsUnlocked = gameModel.LoadPlaceIsPurchased(
                game::GameModel::GenerateEntityID(hotel - 1, EntityType::Elevator, hotel));
            const game::HotelConfig* hotelConfig = gameConfig.HotelConfigMap.Get(hotel);
            // The hotel is looked up even when the elevator has been bought, because the message
            // is built either way; a hotel absent from the configuration therefore throws for an
            // unlocked character too.
            if (!hotelConfig) {
                throw platform::BellhopError("Character " + std::to_string(playerIndex) +
                                             ": its unlock condition names hotel " +
                                             std::to_string(hotel) +
                                             ", which the configuration does not list");
            }
            Message = "OPEN " +
                      ColorUtil::ColorString(hotelConfig->Label, platform::Color::Green()) +
                      " HOTEL";
            break;
        }
        case game::UnlockConditionType::GameLogin: {
            // The target is the number stored at the first evaluation, so a later change of
            // DaysCount does not move it for a player who already has one. The record is still
            // cast on each evaluation, so a mismatched one throws even when a target is stored.
            // With a target of 7 and 5 login days the character stays locked and the text says 2
            // days are left.
            const int32_t target = LoadTargetValue(
                playerIndex, game::GameConstants::kTargetLoginDays,
                Variant<game::GameLoginConditionConfig>(playerIndex, *config).DaysCount);
            const int32_t days = game::GameModel::LoadLoginDays();
            IsUnlocked = days >= target;
            Message =
                "LOGIN TO THE GAME " + ColorUtil::ColorString(std::to_string(target), kDaysBlue) +
                " DAYS " + ColorUtil::ColorString("STRAIGHT", platform::Color::Red()) + "\n" +
                ColorUtil::ColorString(std::to_string(target - days), platform::Color::Green()) +
                " DAYS LEFT";
            break;
        }
        case game::UnlockConditionType::WatchAds:
            // This case leaves Message empty, as does the free one.
            IsUnlocked = game::GameModel::LoadWatchAdsTimes(playerIndex) >=
                         Variant<game::WatchAdsConditionConfig>(playerIndex, *config).WatchAdsTimes;
            break;
        default:
            // A type not handled above starts out locked, but the ad check below can still open
            // it.
            IsUnlocked = false;
            break;
    }
    // The characters screen offers an ad for every locked character: one
    // watched for it unlocks it whatever its own condition (a watch-ads
    // condition counts the ads instead).
    if (!IsUnlocked && config->Type != game::UnlockConditionType::WatchAds) {
        IsUnlocked = game::GameModel::LoadWatchAdsTimes(playerIndex) >= 1;
    }
}

int32_t UnlockConditionModel::LoadTargetValue(int32_t playerIndex, std::string_view conditionKey,
                                              int32_t defaultValue) {
    // The index is part of the key, so each character keeps its own target for the same condition.
    const std::string key = std::string(conditionKey) + std::to_string(playerIndex);
    platform::StoredSettings& settings = platform::StoredSettings::Current();
    const int32_t stored = settings.GetInt(key, 0);
    if (stored != 0) {
        return stored;
    }
    // Saved at once so that the next evaluation finds the same target. A defaultValue of 0 reads
    // back as absent and is written again on each call.
    settings.SetInt(key, defaultValue);
    settings.Save();
    return defaultValue;
}

}  // namespace bellhop::level
