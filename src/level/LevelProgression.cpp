/*
 * Moves the saved level on by one step when the cumulative progress completes it, either announced
 * (RaiseLvl) or silently (BookLvl). The level is loaded afresh on every check, so a count that
 * covers two targets at once still needs two calls.
 */
#include "level/LevelProgression.h"

#include <string>

#include "core/Log.h"
#include "level/LevelView.h"
#include "records/GameModel.h"

namespace bellhop::level {

std::optional<int32_t> LevelProgression::CompletedLvl(const game::GameModel& model,
                                                      const LevelView& levelView,
                                                      int32_t progress) {
    const int32_t lvl = model.LoadLvl();
    if (!levelView.Table().Completes(lvl, progress)) {
        return std::nullopt;
    }
    return lvl;
}

int32_t LevelProgression::RaiseLvl(GameManager& gameManager, int32_t completedLvl) {
    const int32_t lvl = completedLvl + 1;
    // Saved before the event is fired, so a listener that loads the saved level finds the new one,
    // not the completed one.
    gameManager.Model()->SaveLvl(lvl);
    gameManager.FireLevelChanged(lvl);
    return lvl;
}

bool LevelProgression::BookLvl(const game::GameModel& model, const LevelView& levelView,
                               int32_t progress) {
    const std::optional<int32_t> lvl = CompletedLvl(model, levelView, progress);
    if (!lvl) {
        return false;
    }
    model.SaveLvl(*lvl + 1);
    return true;
}

void LevelProgression::LogMissingReward(int32_t completedLvl) {
    core::Log::Error("Level " + std::to_string(completedLvl) +
                     " completed, but no area has it as its target level: no reward");
}

}  // namespace bellhop::level
