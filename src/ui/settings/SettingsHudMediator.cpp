/*
 * Connects the settings controls to the stored choices. Opening loads each toggle from its saved
 * value and then attaches its handler; a later change runs the handler, which saves first and then
 * passes the choice on to the running game. The joystick's choice lives in the game manager's
 * model and needs its Save, while the other switches go through static load and save calls. A
 * control the view lacks is skipped.
 */
#include "ui/settings/SettingsHudMediator.h"

#include "level/GameManager.h"
#include "level/GameView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "ui/developer/DeveloperHudMediator.h"
#include "ui/hud/HudManager.h"
#include "ui/sound/PlaySounds.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {

void SettingsHudMediator::Show() {
    SettingsHudView* view = View();
    if (platform::Button* developer = view->DeveloperButton()) {
        // Set on each opening, so the button's state follows the build and not what the content
        // left it at.
        developer->gameObject()->SetActive(game::GameConstants::IsDebugBuild());
        Subscriptions +=
            developer->onClick.Connect(this, &SettingsHudMediator::OnDeveloperButtonClick);
    }
    JoystickVisibilityToggleVisibility();
    if (platform::Toggle* guide = view->GuideToggle()) {
        // Set quietly and before the handler is connected, so opening the screen neither writes
        // the value back nor announces a switch that nobody made; the toggles below follow the
        // same order.
        guide->SetIsOnWithoutNotify(game::GameModel::LoadGuideOn());
        Subscriptions +=
            guide->onValueChanged.Connect(this, &SettingsHudMediator::OnGuideToggleClick);
    }
    if (platform::Button* close = view->CloseButton()) {
        Subscriptions += close->onClick.Connect(this, &SettingsHudMediator::OnCloseButtonClick);
    }
    if (platform::Toggle* toggle = view->JoystickVisibilityToggle()) {
        Subscriptions += toggle->onValueChanged.Connect(
            this, &SettingsHudMediator::OnJoystickVisibilityToggleClick);
    }
    if (platform::Toggle* toggle = view->SoundToggle()) {
        toggle->SetIsOnWithoutNotify(game::GameModel::LoadSoundOn());
        Subscriptions +=
            toggle->onValueChanged.Connect(this, &SettingsHudMediator::OnSoundToggleClick);
    }
    if (platform::Toggle* toggle = view->MusicToggle()) {
        toggle->SetIsOnWithoutNotify(game::GameModel::LoadMusicOn());
        Subscriptions +=
            toggle->onValueChanged.Connect(this, &SettingsHudMediator::OnMusicToggleClick);
    }
    if (platform::Toggle* toggle = view->VibrationToggle()) {
        toggle->SetIsOnWithoutNotify(game::GameModel::LoadVibrationOn());
        Subscriptions +=
            toggle->onValueChanged.Connect(this, &SettingsHudMediator::OnVibrationToggleClick);
    }
}

void SettingsHudMediator::Hide() {
    // What Show attached is in Subscriptions, released before Hide.
}

void SettingsHudMediator::OnCloseButtonClick() {
    InternalHide();
}

void SettingsHudMediator::OnDeveloperButtonClick() {
    _hudManager->ShowAdditional<DeveloperHudMediator>();
}

void SettingsHudMediator::OnJoystickVisibilityToggleClick(bool value) {
    game::GameModel* model = _gameManager->Model();
    model->JoystickVisibility = value;
    model->Save();
    // Without a stick the choice is still saved; only the immediate update is left out.
    if (_gameView->Joystick) {
        _gameView->Joystick->Visibility(value);
    }
    // Reads the value back from the model, so the toggle shows what was stored. The quiet setter
    // matters here: a notifying one could call this handler again from within itself.
    JoystickVisibilityToggleVisibility();
}

void SettingsHudMediator::OnGuideToggleClick(bool value) {
    game::GameModel::SaveGuideOn(value);
    // Comes after the save, so a listener that loads the stored switch finds the new value.
    _gameManager->FireGuideSwitched(value);
}

void SettingsHudMediator::JoystickVisibilityToggleVisibility() {
    if (platform::Toggle* toggle = View()->JoystickVisibilityToggle()) {
        toggle->SetIsOnWithoutNotify(_gameManager->Model()->JoystickVisibility);
    }
}

void SettingsHudMediator::OnSoundToggleClick(bool value) {
    game::GameModel::SaveSoundOn(value);
    // ApplySettings is given no value, so the switch has to be stored before the call; the music
    // handler depends on the same order.
    PlaySounds::ApplySettings();
}

void SettingsHudMediator::OnMusicToggleClick(bool value) {
    game::GameModel::SaveMusicOn(value);
    PlaySounds::ApplySettings();
}

void SettingsHudMediator::OnVibrationToggleClick(bool value) {
    game::GameModel::SaveVibrationOn(value);
    // Vibration is applied through the same call as sound and music.
    PlaySounds::ApplySettings();
}

}  // namespace bellhop::ui
