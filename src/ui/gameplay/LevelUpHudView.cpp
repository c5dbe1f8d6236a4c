#include "ui/gameplay/LevelUpHudView.h"

#include <string>

#include "game/GameConstants.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void LevelUpHudView::SetLvl(int32_t lvl) {
    if (_lvlText) {
        _lvlText->SetText(std::to_string(lvl));
    }
}

void LevelUpHudView::SetReward(int32_t reward) {
    if (_rewardText) {
        _rewardText->SetText(std::string(game::GameConstants::CashIcon) + " " +
                             std::to_string(reward));
    }
}

}  // namespace bellhop::ui
