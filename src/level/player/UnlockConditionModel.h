#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace bellhop::game {
class GameConfig;
class GameModel;
class UnlockConditionConfig;
}  // namespace bellhop::game

namespace bellhop::level {

class GameManager;

// Whether a character may be selected, and the text that tells the player
// how to unlock it. Worked out once, when the model is built: later
// progress shows in a model built later.
class UnlockConditionModel : public platform::Object {
public:
    // A character without a condition is free. A condition whose record
    // does not match its type throws BellhopError naming the character.
    UnlockConditionModel(int32_t playerIndex, const game::UnlockConditionConfig* config,
                         const game::GameConfig& gameConfig, const GameManager& gameManager);
    UnlockConditionModel(int32_t playerIndex, const game::UnlockConditionConfig* config,
                         const game::GameConfig& gameConfig, const game::GameModel& gameModel);

    // The character may be selected; the players HUD sets it when a
    // rewarded ad unlocks the character.
    bool IsUnlocked = false;
    // May hold colour tags; empty for some conditions.
    std::string Message;

    // The stored target of a condition counter (conditionKey followed by
    // the character index). The first evaluation stores defaultValue; a
    // stored 0 counts as absent.
    static int32_t LoadTargetValue(int32_t playerIndex, std::string_view conditionKey,
                                   int32_t defaultValue);
};

}  // namespace bellhop::level
