/*
 * Offers the desk's upgrade spot while the saved progress allows the next level, and takes payment
 * while the player stands on it. CheckIsUpdatable keeps the HUD and the spot in step; it runs on
 * entry, on each progress change and after a completed upgrade.
 */
#include "level/reception/ReceptionIdleState.h"

#include <memory>

#include "level/camera/CameraController.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/PlacePurchase.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "level/reception/ReceptionView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

void ReceptionIdleState::Initialize() {
    // The event reports only later changes, so the present progress has to be checked once by
    // hand.
    CheckIsUpdatable(_gameManager->Model()->LoadProgress());
    Subscriptions += _reception->ItemBuyUpdate()->PLAYER_ON_ITEM().Connect(
        this, &ReceptionIdleState::PlayerOnItem);
    Subscriptions +=
        _gameManager->PROGRESS_CHANGED().Connect(this, &ReceptionIdleState::CheckIsUpdatable);
}

void ReceptionIdleState::Dispose() {
    _gameManager->RemoveItem(_reception->ItemBuyUpdate());
}

void ReceptionIdleState::CheckIsUpdatable(int32_t progress) {
    const ReceptionModel* model = _reception->Model();
    const bool updatable = EntityUpdatableController::IsUpdatable(model->IsMaxed, progress,
                                                                  model->TargetUpdateProgress);
    if (EntityHudView* hud = _reception->View()->HudView()) {
        hud->gameObject()->SetActive(updatable);
        if (updatable) {
            hud->ReadyToUpdate();
        }
    }
    // The spot is offered while an upgrade can be paid for, as for rooms.
    ItemController* buy = _reception->ItemBuyUpdate();
    if (updatable) {
        // PlayerItemState offers a spot again on leaving only if its Duration is above zero, so
        // the spot starts with time on it.
        buy->Model()->Duration = 1.0f;
        _gameManager->AddItem(buy);
    } else {
        _gameManager->RemoveItem(buy);
    }
}

void ReceptionIdleState::PlayerOnItem(ItemController* item) {
    GameManager* gameManager = _gameManager;
    ReceptionController* reception = _reception;
    // False means there is no completed upgrade to follow up, so the player stays in the current
    // state and may pay again on a later call.
    if (!PlacePurchase::PayUpgrade(*gameManager, *reception->Model(), *reception->View(), *item)) {
        return;
    }
    // The upgrade changes the model that the first check relied on, so the HUD and spot are
    // evaluated again.
    CheckIsUpdatable(gameManager->Model()->LoadProgress());
    if (CameraController* camera = _gameView->CameraController) {
        camera->SetTarget(reception->Transform());
        camera->ZoomIn(true);
    }
    // The pause comes before SetChanged, so the model's observers run when the spot, camera and
    // player have already been updated.
    gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    // New receptionists come with the model's change (the module observes it).
    reception->Model()->SetChanged();
}

}  // namespace bellhop::level
