/*
 * Turns a progress gain into a burst of flying sprites and adds one point to the stored progress
 * for each arrival. AddGameProgress hides the joystick, attaches the two view handlers and starts
 * the burst. The view then calls OnOneFinished per sprite, and OnAllFinished shows the joystick
 * again and detaches both handlers.
 */
#include "ui/sprites/UISpritesModule.h"

#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelProgression.h"
#include "level/LevelView.h"
#include "level/area/AreaController.h"
#include "level/camera/CameraController.h"
#include "level/entity/AreaView.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "ui/hud/HudManager.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {

UISpritesModule::UISpritesModule(UISpritesModuleView* view)
    : level::Module<UISpritesModuleView>(view) {}

void UISpritesModule::Initialize() {
    Subscriptions +=
        _gameManager->ADD_GAME_PROGRESS().Connect(this, &UISpritesModule::AddGameProgress);
}

void UISpritesModule::Dispose() {
    // Detaching comes first, so nothing the view reports while clearing can still add progress.
    DetachBurst();
    _view->Clear();
}

void UISpritesModule::AddGameProgress(glm::vec3 startPosition, int32_t progressDelta) {
    // A zero or negative gain leaves before the joystick is hidden, since showing it again depends
    // on a burst ending.
    if (progressDelta < 1) {
        return;
    }
    _gameView->Joystick->gameObject()->SetActive(false);
    glm::vec3 screen = startPosition;
    // Without a camera the start position is passed on unconverted, z included.
    if (platform::Camera* camera = _gameView->CameraController->Camera()) {
        screen = camera->WorldToScreenPoint(startPosition);
        screen.z = 0.0f;
    }
    // Attached before the launch: the first sprite may arrive at once when
    // there is nothing to show it with. Attaching twice keeps one handler,
    // so overlapping bursts count each sprite once.
    _view->ON_ALL_FINISHED().Add(this, &UISpritesModule::OnAllFinished);
    _view->ON_ONE_FINISHED().Add(this, &UISpritesModule::OnOneFinished);
    _view->ShowParticles(progressDelta, screen);
}

void UISpritesModule::OnOneFinished() {
    game::GameModel* model = _gameManager->Model();
    // Progress is read afresh for each arrival, so overlapping bursts add up: from 41, three
    // arrivals store 42, 43 and 44.
    const int32_t progress = model->LoadProgress() + 1;
    model->SaveProgress(progress);
    _gameManager->FireProgressChanged(progress);
    CheckIfReachNewLvl(progress);
    model->Save();
    model->SetChanged();
}

void UISpritesModule::CheckIfReachNewLvl(int32_t progress) {
    // An empty result means this point completed no level, and no pop-up is requested.
    if (const auto reward =
            level::LevelProgression::CheckIfReachNewLvl(*_gameManager, *_levelView, progress)) {
        _gameManager->FireLevelUpHudRequested(*reward);
    }
}

void UISpritesModule::OnAllFinished(int32_t count) {
    (void)count;
    _gameView->Joystick->gameObject()->SetActive(true);
    DetachBurst();
}

void UISpritesModule::DetachBurst() {
    _view->ON_ONE_FINISHED().Remove(this, &UISpritesModule::OnOneFinished);
    _view->ON_ALL_FINISHED().Remove(this, &UISpritesModule::OnAllFinished);
}

}  // namespace bellhop::ui
