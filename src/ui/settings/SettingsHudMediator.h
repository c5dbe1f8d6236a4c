#pragma once

#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "records/config/GameConfig.h"
#include "ui/hud/HudManager.h"
#include "ui/settings/SettingsHudView.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

// The settings screen: the joystick toggle saves the choice in the game
// record and shows or hides the stick at once; the guide toggle saves its
// switch and turns the guide to the next action on or off at once; the sound,
// music and vibration switches are stored apart from the saved game and take
// effect at once.
class SettingsHudMediator : public Mediator<SettingsHudView> {
public:
    void Show() override;
    void Hide() override;

    void OnCloseButtonClick();
    void OnDeveloperButtonClick();
    void OnJoystickVisibilityToggleClick(bool value);
    // The toggle shows the saved choice (without raising a change).
    void JoystickVisibilityToggleVisibility();
    // Saves the guide's switch and tells the play (the guide hides at once).
    void OnGuideToggleClick(bool value);
    void OnSoundToggleClick(bool value);
    void OnMusicToggleClick(bool value);
    void OnVibrationToggleClick(bool value);

private:
    HudManager* _hudManager = nullptr;
    game::GameConfig* _config = nullptr;
    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    BELLHOP_INJECT(SettingsHudMediator, Mediator<SettingsHudView>,
                   &SettingsHudMediator::_hudManager, &SettingsHudMediator::_config,
                   &SettingsHudMediator::_gameManager, &SettingsHudMediator::_gameView)
};

}  // namespace bellhop::ui
