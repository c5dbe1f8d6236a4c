/*
 * Decides what the elevator shows and what the player can do at it, one state at a time, from load
 * until its doors work. The initial state picks a state from the build's scene count, the purchase
 * flag, the area and the saved level. From there the area purchase, a level change and the last
 * payment move the elevator on, through hidden, waiting, ready and purchased. The states share the
 * controller's model, view and two spots; a state that offers a spot in Initialize takes it back
 * in Dispose. Handlers do their own work before they switch, because the switch ends the state
 * they belong to.
 */
#include "level/elevator/ElevatorStates.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "core/Log.h"
#include "level/area/AreaController.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/ElevatorView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/PaymentStep.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "level/unit/PlayerView.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

namespace {

// A view may come without a hud or a meshes holder. This helper and ShowMeshes then do nothing, so
// the states can call them without a check.
void ShowHud(const ElevatorController& elevator, bool show) {
    if (EntityHudView* hud = elevator.View()->HudView()) {
        hud->gameObject()->SetActive(show);
    }
}

void ShowMeshes(const ElevatorController& elevator, bool show) {
    if (platform::GameObject* meshes = elevator.View()->MeshesHolder()) {
        meshes->SetActive(show);
    }
}

}  // namespace

// Used when a state is entered. The level handlers work with the level the event brings instead.
int32_t ElevatorState::SavedLvl() const {
    return _gameManager->Model()->LoadLvl();
}

void ElevatorState::UpdateOutsideWalls(int32_t lvl) {
    if (ConstructionItemView* walls = _elevator->View()->OutsideWalls()) {
        walls->MeshesVisibilityLvl(lvl);
    }
}

// The target itself is enough: with a target of 10, level 9 leads to the waiting state and level
// 10 to the ready one.
void ElevatorState::CheckIsPurchasable(int32_t lvl) {
    if (ElevatorController::IsPurchasable(lvl, _elevator->Model()->TargetPurchaseValue)) {
        _elevator->SwitchToState(std::make_unique<ElevatorReadyToPurchaseState>());
    } else {
        _elevator->SwitchToState(std::make_unique<ElevatorWaitForLevelState>());
    }
}

// The order of the tests matters. A missing scene wins even over a bought elevator, and a bought
// elevator needs neither its area nor its level checked again.
void ElevatorInitializeState::Initialize() {
    ElevatorModel* model = _elevator->Model();
    AreaController* area = _gameManager->FindArea(model->Area);
    // Build indices start at 0, so the count itself is already out of range: with 5 scenes the
    // last hotel index is 4, and a NextHotel of 5 ends in the state without a hotel.
    if (model->NextHotel >= platform::SceneManager::sceneCountInBuildSettings()) {
        core::Log::Warning("Warning. Hotel Scene Index " + std::to_string(model->NextHotel) +
                           " not found in Build Settings");
        _elevator->SwitchToState(std::make_unique<ElevatorNoHotelSceneState>());
    } else if (model->IsPurchased) {
        _elevator->SwitchToState(std::make_unique<ElevatorPurchasedState>());
    } else if (area != nullptr && area->Model()->IsPurchased) {
        CheckIsPurchasable(SavedLvl());
    } else {
        // Also where the configured area does not exist (FindArea said so):
        // nothing can show the elevator then.
        _elevator->SwitchToState(std::make_unique<ElevatorHiddenState>());
    }
}

// Connects to no event and offers no spot, so nothing here leads out of this state.
void ElevatorNoHotelSceneState::Initialize() {
    ShowHud(*_elevator, false);
    ShowMeshes(*_elevator, false);
    ElevatorView* view = _elevator->View();
    view->HideWallsPurchasedState();
    view->HideWallsHiddenState();
}

void ElevatorHiddenState::Initialize() {
    _area = _gameManager->FindArea(_elevator->Model()->Area);
    ShowHud(*_elevator, false);
    ShowMeshes(*_elevator, false);
    ElevatorView* view = _elevator->View();
    view->HideWallsPurchasedState();
    view->HideWallsHiddenState();
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &ElevatorHiddenState::OnAreaPurchased);
}

// Initialize offered no spot, so there is none to take back.
void ElevatorHiddenState::Dispose() {}

void ElevatorHiddenState::OnAreaPurchased(AreaController* area) {
    core::Log::Info("ElevatorHiddenState. OnAreaPurchased.");
    // Areas are matched by their configured number. Purchases of other areas leave the elevator
    // hidden.
    if (_area != nullptr && area->View()->Config()->Number == _area->View()->Config()->Number) {
        core::Log::Info("ElevatorHiddenState. OnAreaPurchased. Area.");
        CheckIsPurchasable(SavedLvl());
    }
}

void ElevatorWaitForLevelState::Initialize() {
    ElevatorModel* model = _elevator->Model();
    // The flag is set before SetChanged because the hud chooses its caption by it: locked shows
    // the level needed and no price.
    model->IsLocked = true;
    model->SetChanged();
    ShowHud(*_elevator, true);
    if (EntityHudView* hud = _elevator->View()->HudView()) {
        hud->Locked();
    }
    ShowMeshes(*_elevator, true);
    _elevator->View()->CloseDoor();
    UpdateOutsideWalls(SavedLvl());
    _gameManager->AddItem(_elevator->BuyUpdateItem());
    Subscriptions += _elevator->BuyUpdateItem()->PLAYER_ON_ITEM().Connect(
        this, &ElevatorWaitForLevelState::PlayerOnItem);
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &ElevatorWaitForLevelState::OnLvlChanged);
}

// Takes back the buy spot this state offered. The ready state uses the same item and offers it
// again itself.
void ElevatorWaitForLevelState::Dispose() {
    _gameManager->RemoveItem(_elevator->BuyUpdateItem());
}

// Doesn't go through CheckIsPurchasable, which would enter a fresh waiting state at each level
// still below the target. With a target of 10, level 9 only changes the walls and level 10 also
// switches. The walls come first, as the switch must be the last step.
void ElevatorWaitForLevelState::OnLvlChanged(int32_t lvl) {
    UpdateOutsideWalls(lvl);
    if (ElevatorController::IsPurchasable(lvl, _elevator->Model()->TargetPurchaseValue)) {
        _elevator->SwitchToState(std::make_unique<ElevatorReadyToPurchaseState>());
    }
}

void ElevatorWaitForLevelState::PlayerOnItem(ItemController* item) {
    _gameManager->FireNotificationNeedLvl(item->Transform()->position(),
                                          _elevator->Model()->TargetPurchaseValue);
    _gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    // Puts the spot back on offer after the notice. The state stays as it is, since only a level
    // change leads out of it.
    _gameManager->AddItem(item);
}

void ElevatorReadyToPurchaseState::Initialize() {
    ItemController* spot = _elevator->BuyUpdateItem();
    spot->Model()->Duration = 1.0f;
    ElevatorModel* model = _elevator->Model();
    // Clears the lock that the waiting state may have left on the shared model, so the hud goes
    // over to the new hotel caption and the price.
    model->IsLocked = false;
    model->SetChanged();
    ShowHud(*_elevator, true);
    ElevatorView* view = _elevator->View();
    if (EntityHudView* hud = view->HudView()) {
        hud->ReadyToPuchase();
    }
    ShowMeshes(*_elevator, true);
    view->HideWallsPurchasedState();
    view->HideWallsHiddenState();
    view->CloseDoor();
    // Called directly to give the walls the look of the saved level, since the event reports only
    // later changes.
    OnLvlChanged(SavedLvl());
    Subscriptions +=
        spot->PLAYER_ON_ITEM().Connect(this, &ElevatorReadyToPurchaseState::PlayerOnItem);
    _gameManager->AddItem(spot);
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &ElevatorReadyToPurchaseState::OnLvlChanged);
}

void ElevatorReadyToPurchaseState::Dispose() {
    _gameManager->RemoveItem(_elevator->BuyUpdateItem());
}

void ElevatorReadyToPurchaseState::OnLvlChanged(int32_t lvl) {
    UpdateOutsideWalls(lvl);
}

void ElevatorReadyToPurchaseState::PlayerOnItem(ItemController* item) {
    // A false result means the purchase is not complete: the state stays, and a later event from
    // the spot pays the next step. What remains to be paid is kept in the model, not in this
    // state.
    if (!PayPurchaseStep(*_gameManager, *_elevator->Model(), *item,
                         PriceDisplayPosition(_elevator->View()->HudView(), *item))) {
        return;
    }
    // Copied to a local because _gameManager is a member of this state and is still needed after
    // the switch. The purchase is announced before the switch, while this state is still the
    // current one.
    GameManager* gameManager = _gameManager;
    gameManager->FireElevatorPurchased();
    _elevator->SwitchToState(std::make_unique<ElevatorPurchasedState>());
    // This state has been left: only what was kept above is used.
    gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    gameManager->FireTryShowInterstitial();
}

void ElevatorPurchasedState::Initialize() {
    ShowHud(*_elevator, false);
    ShowMeshes(*_elevator, true);
    OnLvlChanged(SavedLvl());
    _gameManager->AddItem(_elevator->ShowHudItem());
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &ElevatorPurchasedState::OnLvlChanged);
    Subscriptions += _timer->ONE_SECOND_TICK().Connect(this, &ElevatorPurchasedState::OnSecondTick);
}

void ElevatorPurchasedState::Dispose() {
    _gameManager->RemoveItem(_elevator->ShowHudItem());
}

void ElevatorPurchasedState::OnLvlChanged(int32_t lvl) {
    UpdateOutsideWalls(lvl);
}

// Works by polling, so the doors and the spot can lag behind the player by up to a second. Without
// a player the tick changes nothing, and the doors stay as they were.
void ElevatorPurchasedState::OnSecondTick() {
    if (_gameManager->Player == nullptr) {
        return;
    }
    const glm::vec3 player = _gameManager->Player->View()->transform()->position();
    const float distance = glm::distance(player, _elevator->View()->transform()->position());
    if (distance < _openDoorDistance) {
        _elevator->View()->OpenDoor();
        // _doorsOpen still holds the result of the previous tick, so the event fires only on the
        // change from closed to open. Distances of 6, 4, 3 and 5 on successive ticks give closed,
        // open with the event, open without it, and closed again, as 5 is not below the limit.
        if (!_doorsOpen) {
            _gameManager->FireDoorOpened(_elevator->View()->transform()->position());
        }
    } else {
        _elevator->View()->CloseDoor();
    }
    _doorsOpen = distance < _openDoorDistance;
    // The hotels screen opens once per visit to the spot: once the player
    // has stepped off it, it is offered again.
    ItemController* spot = _elevator->ShowHudItem();
    const auto& items = _gameManager->Items();
    // The search keeps the spot from being added twice. The distance here is measured to the spot,
    // not to the elevator, and a player exactly at its radius counts as off it.
    if (std::find(items.begin(), items.end(), spot) == items.end() &&
        glm::distance(player, spot->Transform()->position()) >= spot->Radius()) {
        _gameManager->AddItem(spot);
    }
}

}  // namespace bellhop::level
