/*
 * Takes a hotel area from its load-time decision through waiting for a level and being paid for to
 * being bought. Each step is a state that replaces itself through AreaController::SwitchToState,
 * and no state here leads back to an earlier one. The states share the area's model, view and buy
 * spot, and hear of the rest of the hotel through the game manager's LEVEL_CHANGED and
 * AREA_PURCHASED. The waiting and buyable states list the spot with the game manager when they
 * start and take it off when they are left.
 */
#include "level/area/AreaStates.h"

#include <memory>

#include "level/entity/AreaView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/HotelWallView.h"
#include "level/entity/PaymentStep.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

namespace {

// The view and its config must both be set.
int32_t NumberOf(const AreaController& area) {
    return area.View()->Config()->Number;
}

// An area without a HUD is left as it is.
void ShowHud(const AreaController& area, bool show) {
    if (EntityHudView* hud = area.View()->HudView()) {
        hud->gameObject()->SetActive(show);
    }
}

}  // namespace

// Asked of the model at each call; the area states keep no copy of the level.
int32_t AreaState::SavedLvl() const {
    return _gameManager->Model()->LoadLvl();
}

// The purchase is tested first, so a bought area stays bought even if the saved level is below its
// target. Otherwise, with a target of 4, a saved level of 3 waits and a saved level of 4 is
// buyable at once.
void AreaInitializeState::Initialize() {
    if (_area->Model()->IsPurchased) {
        _area->SwitchToState(std::make_unique<AreaPurchasedState>());
    } else if (SavedLvl() < _area->Model()->TargetPurchaseValue) {
        _area->SwitchToState(std::make_unique<AreaWaitForLevelState>());
    } else {
        _area->SwitchToState(std::make_unique<AreaReadyToPurchaseState>());
    }
}

void AreaWaitForLevelState::Initialize() {
    const int32_t number = NumberOf(*_area);
    // Area 3 looks up area 2, but area 2 gives 1 > 1, which is false, and keeps a null _prevArea.
    // Such an area can only leave this state through a level change.
    if (number - 1 > 1) {
        _prevArea = _gameManager->FindArea(number - 1);
    }
    AreaModel* model = _area->Model();
    model->IsLocked = true;
    model->SetChanged();
    AreaView* view = _area->View();
    if (EntityHudView* hud = view->HudView()) {
        hud->Locked();
    }
    view->HideFloors();
    view->HideHidingWalls();
    view->HidePermanentWalls();
    // The event reports later changes only, so the present level is put through the same handler
    // once by hand.
    OnLvlChanged(SavedLvl());
    // The call above may already have switched the area on. Going further would list the spot and
    // subscribe on behalf of a state that has been left.
    if (_area->CurrentState() != this) {
        return;
    }
    _gameManager->AddItem(_area->ItemBuyUpdate());
    Subscriptions += _area->ItemBuyUpdate()->PLAYER_ON_ITEM().Connect(
        this, &AreaWaitForLevelState::PlayerOnItem);
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &AreaWaitForLevelState::OnLvlChanged);
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &AreaWaitForLevelState::OnAreaPurchased);
}

// The spot may already be off the list here, since Initialize can return before adding it.
void AreaWaitForLevelState::Dispose() {
    _gameManager->RemoveItem(_area->ItemBuyUpdate());
}

void AreaWaitForLevelState::OnLvlChanged(int32_t lvl) {
    if (AreaController::IsPurchasable(lvl, _area->Model()->TargetPurchaseValue)) {
        _area->SwitchToState(std::make_unique<AreaReadyToPurchaseState>());
    }
}

// Buying the area before is not enough alone: with a target of 5 and a saved level of 4 the area
// keeps waiting.
void AreaWaitForLevelState::OnAreaPurchased(AreaController* area) {
    if (_prevArea != nullptr && NumberOf(*area) == NumberOf(*_prevArea) &&
        AreaController::IsPurchasable(SavedLvl(), _area->Model()->TargetPurchaseValue)) {
        _area->SwitchToState(std::make_unique<AreaReadyToPurchaseState>());
    }
}

void AreaWaitForLevelState::PlayerOnItem(ItemController* item) {
    _gameManager->FireNotificationNeedLvl(item->Transform()->position(),
                                          _area->Model()->TargetPurchaseValue);
    _gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    // The player's spot state took the spot off the list and, with no work
    // left on it, did not put it back: stepping on it again warns again.
    _gameManager->AddItem(item);
}

void AreaReadyToPurchaseState::Initialize() {
    ItemController* spot = _area->ItemBuyUpdate();
    spot->Model()->Duration = 1.0f;
    AreaModel* model = _area->Model();
    model->IsLocked = false;
    model->SetChanged();
    AreaView* view = _area->View();
    ShowHud(*_area, true);
    if (EntityHudView* hud = view->HudView()) {
        hud->ReadyToPuchase();
    }
    // Hidden here as well because AreaInitializeState can enter this state directly, without the
    // waiting state having run.
    view->HideFloors();
    view->HideHidingWalls();
    view->HidePermanentWalls();
    Subscriptions += spot->PLAYER_ON_ITEM().Connect(this, &AreaReadyToPurchaseState::PlayerOnItem);
    _gameManager->AddItem(spot);
}

void AreaReadyToPurchaseState::Dispose() {
    _gameManager->RemoveItem(_area->ItemBuyUpdate());
}

// Called for each payment step. A false result means the purchase is not complete, so the state
// stays and waits for the next step.
void AreaReadyToPurchaseState::PlayerOnItem(ItemController* item) {
    if (!PayPurchaseStep(*_gameManager, *_area->Model(), *item,
                         PriceDisplayPosition(_area->View()->HudView(), *item))) {
        return;
    }
    GameManager* gameManager = _gameManager;
    AreaController* area = _area;
    // Raised before the switch, so bought neighbours can open their walls towards this area, while
    // its own AreaPurchasedState is not yet subscribed and does not hear its own purchase.
    gameManager->FireAreaPurchased(area);
    area->SwitchToState(std::make_unique<AreaPurchasedState>());
    // This state has been left: only what was kept above is used.
    gameManager->FireTryShowInterstitial();
}

void AreaPurchasedState::Initialize() {
    _wallAreaMap.Clear();
    for (HotelWallView* wall : _area->View()->HidingWallsViews()) {
        AreaController* neighbour = _gameManager->FindArea(wall->HideOnArea());
        // A wall that faces an area the game manager does not know is left out of the map, so no
        // purchase hides it.
        if (neighbour == nullptr) {
            continue;
        }
        // The map entry must exist before the call below, which finds the wall through it. A
        // neighbour bought earlier raises no new event, so its wall is dealt with here.
        _wallAreaMap.Set(neighbour, wall);
        if (neighbour->Model()->IsPurchased) {
            OnAreaPurchased(neighbour);
        }
    }
    ShowHud(*_area, false);
    OnLvlChanged(SavedLvl());
    Subscriptions += _gameManager->LEVEL_CHANGED().Connect(this, &AreaPurchasedState::OnLvlChanged);
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &AreaPurchasedState::OnAreaPurchased);
}

void AreaPurchasedState::Dispose() {}

void AreaPurchasedState::OnAreaPurchased(AreaController* area) {
    if (HotelWallView* const* wall = _wallAreaMap.Find(area)) {
        // Its obstacles go with it: the way into the neighbour opens.
        (*wall)->gameObject()->SetActive(false);
    }
}

// Serves both the first display on entering the state and each later level change.
void AreaPurchasedState::OnLvlChanged(int32_t lvl) {
    AreaView* view = _area->View();
    view->UpdateFloors(lvl);
    view->UpdateHidingWalls(lvl);
    view->UpdatePermanentWalls(lvl);
}

}  // namespace bellhop::level
