/*
 * Fills the developer screen from the game model, writes the chosen progress and level back, and
 * runs the cash, restart and wipe buttons. Show hides the joystick, sets up the view and attaches
 * the handlers; Hide brings the joystick back and detaches the buttons. Slider moves stay in the
 * view until its SAVE signal runs Save.
 */
#include "ui/developer/DeveloperHudMediator.h"

#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelView.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "ui/hud/GameFlow.h"
#include "ui/hud/HudManager.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {
namespace {

// Adds or removes one click handler; a button the view doesn't have is skipped.
template <typename M>
void Attach(platform::Button* button, DeveloperHudMediator* mediator, M method, bool attach) {
    if (!button) {
        return;
    }
    if (attach) {
        button->onClick.AddListener(mediator, method);
    } else {
        button->onClick.RemoveListener(mediator, method);
    }
}

}  // namespace

void DeveloperHudMediator::Show() {
    DeveloperHudView* view = View();
    if (_gameView->Joystick) {
        _gameView->Joystick->gameObject()->SetActive(false);
    }
    // Cash and reset are visible only in a debug build, though their handlers are attached either
    // way.
    _isDebugBuild = game::GameConstants::IsDebugBuild();
    if (view->AddCashButton()) {
        view->AddCashButton()->gameObject()->SetActive(_isDebugBuild);
    }
    if (view->ResetButton()) {
        view->ResetButton()->gameObject()->SetActive(_isDebugBuild);
    }
    const game::GameModel* model = _gameManager->Model();
    // The progress range belongs to the level stored when the screen opens; moving the level
    // slider doesn't change it.
    view->SetProgressSliderLimits(0, _levelView->MaxProgress(model->LoadLvl()));
    view->LoadProgress(model->LoadProgress());
    view->SetLvlSliderLimits(1, _levelView->MaxLevels());
    view->LoadLvl(model->LoadLvl());

    Subscriptions += view->SAVE().Connect(this, &DeveloperHudMediator::Save);
    AttachButtons(true);
}

// Show and Hide share this list, so a handler added here is also removed with the same method.
void DeveloperHudMediator::AttachButtons(bool attach) {
    DeveloperHudView* view = View();
    Attach(view->CloseButton(), this, &DeveloperHudMediator::OnCloseButtonClick, attach);
    Attach(view->AddCashButton(), this, &DeveloperHudMediator::OnAddCashButtonClick, attach);
    Attach(view->ResetButton(), this, &DeveloperHudMediator::OnResetButtonClick, attach);
    Attach(view->LoadGameplayButton(), this, &DeveloperHudMediator::OnLoadGameplayButtonClick,
           attach);
    Attach(view->RewAdsButton(), this, &DeveloperHudMediator::OnRewAdsButtonClick, attach);
}

void DeveloperHudMediator::Hide() {
    // Done before the view check, so the joystick returns even when the view is already gone.
    if (_gameView && _gameView->Joystick) {
        _gameView->Joystick->gameObject()->SetActive(true);
    }
    DeveloperHudView* view = View();
    if (!view) {
        return;
    }
    AttachButtons(false);
}

void DeveloperHudMediator::Save() {
    game::GameModel* model = _gameManager->Model();
    model->SaveProgress(View()->Progress());
    model->SaveLvl(View()->Lvl());
    model->Save();
    model->SetChanged();
    // Both events fire after both values are stored, so a listener to the progress event already
    // finds the new level in the model.
    _gameManager->FireProgressChanged(model->LoadProgress());
    _gameManager->FireLevelChanged(model->LoadLvl());
}

void DeveloperHudMediator::OnCloseButtonClick() {
    _hudManager->HideAdditional<DeveloperHudMediator>();
}

void DeveloperHudMediator::OnAddCashButtonClick() {
    _gameManager->Money().Run(
        level::MoneyCommand::Reward(level::MoneyChangeKind::DeveloperGrant, _cash));
}

void DeveloperHudMediator::OnLoadGameplayButtonClick() {
    // The game scene's root lives on across scene loads, so loading the
    // scene again would start a second game beside it: the start-up
    // restarts the game in place instead.
    _gameFlow->Restart();
}

void DeveloperHudMediator::OnResetButtonClick() {
    platform::StoredSettings& settings = platform::StoredSettings::Current();
    // The wipe is saved before the restart; the other way round, the restarted game could still
    // load the old keys.
    settings.DeleteAll();
    settings.Save();
    OnLoadGameplayButtonClick();
}

}  // namespace bellhop::ui
