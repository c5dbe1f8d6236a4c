/*
 * Writes the level and reward into the pop-up's texts, which content supplies through the fields
 * bound in Describe; an unset text is skipped.
 */
#include "ui/gameplay/LevelUpHudView.h"

#include <string>

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/GameConstants.h"

namespace bellhop::ui {

void LevelUpHudView::Describe(platform::TypeBuilder<LevelUpHudView>& t) {
    t.Field("_closeButton", &LevelUpHudView::_closeButton);
    t.Field("_lvlText", &LevelUpHudView::_lvlText);
    t.Field("_rewardText", &LevelUpHudView::_rewardText);
}

void LevelUpHudView::SetLvl(int32_t lvl) {
    if (_lvlText) {
        _lvlText->SetText(std::to_string(lvl));
    }
}

void LevelUpHudView::SetReward(int32_t reward) {
    if (_rewardText) {
        // The reward isn't grouped or shortened: 12500 ends the text as 12500.
        std::string text(game::GameConstants::CashIcon);
        text += ' ';
        text += std::to_string(reward);
        _rewardText->SetText(text);
    }
}

}  // namespace bellhop::ui
