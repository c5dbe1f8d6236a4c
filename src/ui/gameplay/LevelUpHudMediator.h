#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "level/GameManager.h"
#include "ui/gameplay/LevelUpHudView.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

// The level-up pop-up of one level reached: shows the new level and its cash
// reward, and pays the reward when the player closes it. Nothing is paid on
// show. A second level reached while the pop-up is open gets a mediator of
// its own on the same view: the texts show the newer level, and the next
// press of the close button pays both rewards.
class LevelUpHudMediator : public Mediator<LevelUpHudView> {
public:
    explicit LevelUpHudMediator(int32_t reward) : _reward(reward) {}

    int32_t Reward() const { return _reward; }

    void Show() override;
    void Hide() override;

    // Adds the reward to the balance, saves and announces the record, then
    // closes the pop-up.
    void OnCloseButtoClick();

private:
    level::GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(LevelUpHudMediator, Mediator<LevelUpHudView>, &LevelUpHudMediator::_gameManager)

    int32_t _reward = 0;
};

}  // namespace bellhop::ui
