#pragma once

#include <cstdint>
#include <optional>

#include "level/GameManager.h"

namespace bellhop::game {
class GameModel;
}

namespace bellhop::level {

class LevelView;

// The level-up rule of a hotel, applied after every single progress point.
// The progress count is cumulative: it is compared with the target of the
// saved level (LevelView::MaxProgress) and never reset. One point raises the
// level by one step at most; the last level (LevelView::MaxLevels) is never
// left. Each level-up pays the reward of the area whose target level is the
// level just completed.
//
// The progress sprites run the whole rule:
//
//     if (auto reward = LevelProgression::CheckIfReachNewLvl(*_gameManager, *_levelView, p)) {
//         _gameManager->FireLevelUpHudRequested(*reward);
//     }
class LevelProgression {
public:
    // The saved level, when the progress reaches its target and it is not
    // the last level; otherwise nothing.
    static std::optional<int32_t> CompletedLvl(const game::GameModel& model,
                                               const LevelView& levelView, int32_t progress);

    // Saves the level after the completed one and raises LEVEL_CHANGED with
    // it. Returns the new level.
    static int32_t RaiseLvl(GameManager& gameManager, int32_t completedLvl);

    // The cash reward for completing a level: the Reward of the area whose
    // target level it is. Without such an area (content that breaks the
    // level table) an error line names the level and the reward is 0.
    template <typename TArea = AreaController>
    static int32_t Reward(const GameManager& gameManager, int32_t completedLvl) {
        if (auto* entry = gameManager.AreasMap.Find(completedLvl)) {
            const TArea* area = *entry;
            return area->View()->Config()->Reward;
        }
        LogMissingReward(completedLvl);
        return 0;
    }

    // The whole rule for one progress point: the reward to show in the
    // level-up screen when the level rose, otherwise nothing.
    template <typename TArea = AreaController>
    static std::optional<int32_t> CheckIfReachNewLvl(GameManager& gameManager,
                                                     const LevelView& levelView, int32_t progress) {
        const std::optional<int32_t> lvl = CompletedLvl(*gameManager.Model(), levelView, progress);
        if (!lvl) {
            return std::nullopt;
        }
        const int32_t reward = Reward<TArea>(gameManager, *lvl);
        RaiseLvl(gameManager, *lvl);
        return reward;
    }

    // The rule without its announcements, for progress booked while the game
    // quits: the level rises (and is saved) when the progress completes it,
    // with no event, no reward and no screen. True when it rose.
    static bool BookLvl(const game::GameModel& model, const LevelView& levelView, int32_t progress);

    static void LogMissingReward(int32_t completedLvl);
};

}  // namespace bellhop::level
