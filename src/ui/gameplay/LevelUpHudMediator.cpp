/*
 * Fills the level-up pop-up from the saved record and the reward given at construction, then turns
 * the close press into a payment followed by hiding.
 */
#include "ui/gameplay/LevelUpHudMediator.h"

#include "level/GameManager.h"
#include "platform/ui/Button.h"
#include "records/GameModel.h"

namespace bellhop::ui {

void LevelUpHudMediator::Show() {
    LevelUpHudView* view = View();
    // The caller has saved the new level before showing the pop-up.
    view->SetLvl(_gameManager->Model()->LoadLvl());
    view->SetReward(_reward);
    if (platform::Button* button = view->CloseButton()) {
        Subscriptions += button->onClick.Connect(this, &LevelUpHudMediator::OnCloseButtoClick);
    }
}

void LevelUpHudMediator::Hide() {}

void LevelUpHudMediator::OnCloseButtoClick() {
    // The amount shown and the amount paid come from the same member, so they cannot differ.
    _gameManager->Money().Run(
        level::MoneyCommand::Reward(level::MoneyChangeKind::LevelReward, _reward));
    InternalHide();
}

}  // namespace bellhop::ui
