#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "ui/hud/HudManager.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelView.h"
#include "ui/hud/GameFlow.h"
#include "ui/developer/DeveloperHudView.h"
#include "uikit/Mediator.h"


namespace bellhop::ui {


// The testers' screen: progress and level set by hand (no level-up reward),
// cash added, the game scene restarted, or every saved key wiped first.
class DeveloperHudMediator : public Mediator<DeveloperHudView> {
public:
    static constexpr int64_t _cash = 100000;

    void Show() override;
    void Hide() override;

    void Save();
    void OnCloseButtonClick();
    void OnAddCashButtonClick();
    void OnLoadGameplayButtonClick();
    void OnResetButtonClick();
    void OnRewAdsButtonClick() {}

private:
    void AttachButtons(bool attach);

    HudManager* _hudManager = nullptr;
    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    level::LevelView* _levelView = nullptr;
    GameFlow* _gameFlow = nullptr;
    BELLHOP_INJECT(DeveloperHudMediator, Mediator<DeveloperHudView>,
                   &DeveloperHudMediator::_hudManager, &DeveloperHudMediator::_gameManager,
                   &DeveloperHudMediator::_gameView, &DeveloperHudMediator::_levelView,
                   &DeveloperHudMediator::_gameFlow)

    bool _isDebugBuild = false;
};

}  // namespace bellhop::ui
