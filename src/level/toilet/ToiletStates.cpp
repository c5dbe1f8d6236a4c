/*
 * Carries a toilet block from locked to open. The initial state only picks where to start; the
 * hidden state waits for progress or for its area to be bought, the next one takes payment at the
 * buy spot, and the purchased state runs the cabins. There each cabin alternates between waiting
 * for a visitor to leave and waiting for paper, and both events try to send on the first customer
 * in the queue. The free flags in CabinesMap are shared with the customers' own states, which
 * clear them.
 */
#include "level/toilet/ToiletStates.h"

#include <memory>

#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/cash/CashPileView.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/PlacePurchase.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/toilet/ToiletView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

void ToiletInitializeState::Initialize() {
    const ToiletModel* model = _toilet->Model();
    const bool areaBought = PlacePurchase::AreaBought(_gameManager->FindArea(model->Area));
    // Both conditions count: a block saved as bought in an area that is not bought does not open
    // here.
    if (model->IsPurchased && areaBought) {
        _toilet->SwitchToState(std::make_unique<ToiletPurchasedState>());
    } else if (EntityUpdatableController::IsPurchasable(
                   areaBought, _gameManager->Model()->LoadProgress(), model->TargetPurchaseValue)) {
        _toilet->SwitchToState(std::make_unique<ToiletReadyToPurchaseState>());
    } else {
        _toilet->SwitchToState(std::make_unique<ToiletHiddenState>());
    }
}

// Hidden.

void ToiletHiddenState::Initialize() {
    _area = _gameManager->FindArea(_toilet->Model()->Area);
    PlacePurchase::ShowMeshes(*_toilet->View(), false);
    PlacePurchase::ShowHud(*_toilet->View(), false);
    _toilet->View()->HideWallsHiddenState();
    _toilet->View()->HideWallsPurchasedState();
    // Draws the walls for the current level at once, since the listener below hears only of later
    // changes.
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions +=
        _gameManager->PROGRESS_CHANGED().Connect(this, &ToiletHiddenState::CheckIsPurchasable);
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &ToiletHiddenState::OnAreaPurchased);
    Subscriptions += _gameManager->LEVEL_CHANGED().Connect(this, &ToiletHiddenState::OnLvlChanged);
}

// Walls and HUD stay as they are, because the ready state that follows sets them itself.
void ToiletHiddenState::Dispose() {}

void ToiletHiddenState::OnLvlChanged(int32_t lvl) {
    if (PlacePurchase::AreaBought(_area)) {
        _toilet->View()->UpdateWallsHiddenState(lvl);
    }
}

void ToiletHiddenState::CheckIsPurchasable(int32_t progress) {
    if (EntityUpdatableController::IsPurchasable(PlacePurchase::AreaBought(_area), progress,
                                                 _toilet->Model()->TargetPurchaseValue)) {
        _toilet->SwitchToState(std::make_unique<ToiletReadyToPurchaseState>());
    }
}

void ToiletHiddenState::OnAreaPurchased(AreaController* area) {
    if (!area || area->View()->Config()->Number != _toilet->Model()->Area) {
        return;
    }
    // CheckIsPurchasable may replace this state, so the members are copied first and not read
    // after the call.
    ToiletController* toilet = _toilet;
    GameManager* gameManager = _gameManager;
    CheckIsPurchasable(gameManager->Model()->LoadProgress());
    // Compares addresses only. If the block is still hidden, its walls are drawn now, as
    // OnLvlChanged skipped them while the area was not bought.
    if (toilet->CurrentState() == this) {
        OnLvlChanged(gameManager->Model()->LoadLvl());
    }
}

// Ready to purchase.

void ToiletReadyToPurchaseState::Initialize() {
    ItemController* buy = _toilet->ItemBuyUpdate();
    buy->Model()->Duration = 1.0f;
    PlacePurchase::ShowHud(*_toilet->View(), true);
    if (EntityHudView* hud = _toilet->View()->HudView()) {
        hud->ReadyToPuchase();
    }
    PlacePurchase::ShowMeshes(*_toilet->View(), false);
    _toilet->View()->HideWallsPurchasedState();
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions += buy->PLAYER_ON_ITEM().Connect(this, &ToiletReadyToPurchaseState::PlayerOnItem);
    // Listed after the listener is connected; Dispose takes the item off the list again.
    _gameManager->AddItem(buy);
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &ToiletReadyToPurchaseState::OnLvlChanged);
}

void ToiletReadyToPurchaseState::Dispose() {
    ItemController* buy = _toilet->ItemBuyUpdate();
    _gameManager->RemoveItem(buy);
}

void ToiletReadyToPurchaseState::OnLvlChanged(int32_t lvl) {
    _toilet->View()->UpdateWallsHiddenState(lvl);
}

void ToiletReadyToPurchaseState::PlayerOnItem(ItemController* item) {
    // While this returns false the state stays, and the next PLAYER_ON_ITEM signal tries again.
    if (!PlacePurchase::PayPurchase(*_gameManager, *_gameView, *_toilet->Model(), *_toilet->View(),
                                    *item)) {
        return;
    }
    // Unlike a room's purchase, the player is not paused.
    GameManager* gameManager = _gameManager;
    // The switch ends this state, so the manager was copied to a local for the call that follows.
    _toilet->SwitchToState(std::make_unique<ToiletPurchasedState>());
    gameManager->FireTryShowInterstitial();
}

// Purchased.

void ToiletPurchasedState::Initialize() {
    _toilet->View()->HideWallsHiddenState();
    PlacePurchase::ShowMeshes(*_toilet->View(), true);
    PlacePurchase::ShowHud(*_toilet->View(), false);
    // Gives each cabin the look and the listener that match its flag; the flags themselves are not
    // changed here.
    for (const auto& [cabine, free] : _toilet->CabinesMap()) {
        if (free) {
            SetCabineAvailable(cabine);
        } else {
            SetCabineUsed(cabine);
        }
    }
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &ToiletPurchasedState::OnLvlChanged);
}

void ToiletPurchasedState::Dispose() {
    // The block's own listeners go with it, so no cabin calls a freed state.
    for (const auto& [cabine, free] : _toilet->CabinesMap()) {
        // A cabin holds one of these two listeners at a time, so both are removed without asking
        // which.
        cabine->UNIT_LEFT_TOILET_CABINE().Remove(this,
                                                 &ToiletPurchasedState::OnUnitLeftToiletCabine);
        cabine->ITEM_FINISHED().Remove(this, &ToiletPurchasedState::OnToiletPaperDelivered);
    }
}

void ToiletPurchasedState::OnLvlChanged(int32_t lvl) {
    if (ConstructionItemView* outside = _toilet->View()->OutsideWalls()) {
        outside->MeshesVisibilityLvl(lvl);
    }
    _toilet->View()->UpdateWallsPurchasedState(lvl);
}

// Does not touch the free flag: callers set it in the map. The listener stays on the cabin while a
// customer walks to it and uses it.
void ToiletPurchasedState::SetCabineAvailable(ItemToiletController* cabine) {
    cabine->View->SetVisual(true, _toilet->Model()->VisualIndex);
    cabine->UNIT_LEFT_TOILET_CABINE().Add(this, &ToiletPurchasedState::OnUnitLeftToiletCabine);
}

// Turns the cabin into a work item for the game manager. Both durations are written before
// SetChanged, so observers see them agree.
void ToiletPurchasedState::SetCabineUsed(ItemToiletController* cabine) {
    cabine->View->SetVisual(false, _toilet->Model()->VisualIndex);
    ItemModel* work = cabine->Model();
    work->Duration = _config->ToiletPaperFlyTime;
    work->DurationNominal = _config->ToiletPaperFlyTime;
    work->SetChanged();
    _gameManager->AddItem(cabine);
    cabine->ITEM_FINISHED().Add(this, &ToiletPurchasedState::OnToiletPaperDelivered);
}

void ToiletPurchasedState::OnUnitLeftToiletCabine(ItemController* item) {
    // The cast relies on this event being raised by toilet cabins only, as those are what the
    // state connects to.
    auto* cabine = static_cast<ItemToiletController*>(item);
    // Removed first because SetCabineAvailable adds it again; otherwise one visit would be counted
    // by two listeners.
    cabine->UNIT_LEFT_TOILET_CABINE().Remove(this, &ToiletPurchasedState::OnUnitLeftToiletCabine);
    ToiletModel* model = _toilet->Model();
    _gameManager->Money().Run(
        MoneyCommand::Fee(MoneyChangeKind::ToiletFee, *model, model->StayFee,
                          PilePosition(_toilet->View()->CashPileView(), *_toilet->View())));
    // The visit is counted and saved before IsAvailable is asked, so the answer can reflect it: a
    // count of 2 is stored as 3, then the cabin is checked.
    cabine->VisitsCount += 1;
    game::GameModel::SaveVisitsCount(cabine->ID, cabine->VisitsCount);
    const bool free = cabine->IsAvailable();
    // The flag has been false since the customer set out for the cabin; this writes the outcome of
    // the visit.
    _toilet->CabinesMap().Set(cabine, free);
    if (free) {
        SetCabineAvailable(cabine);
    } else {
        SetCabineUsed(cabine);
        // Fired after SetCabineUsed, so listeners find the cabin already among the manager's
        // items.
        _gameManager->FireCabineOutOfPaper(cabine);
    }
    // Also runs when this cabin has just closed, since another one in the block may be free.
    CheckIfCustomerCanProceedToilet();
}

void ToiletPurchasedState::OnToiletPaperDelivered(ItemController* item) {
    auto* cabine = static_cast<ItemToiletController*>(item);
    cabine->ITEM_FINISHED().Remove(this, &ToiletPurchasedState::OnToiletPaperDelivered);
    // Undoes the AddItem of SetCabineUsed; the cabin is no longer work to be done.
    _gameManager->RemoveItem(cabine);
    cabine->VisitsCount = 0;
    game::GameModel::SaveVisitsCount(cabine->ID, 0);
    // The flag must be set before the queue is checked below, or this cabin would not be found for
    // the next customer.
    _toilet->CabinesMap().Set(cabine, true);
    SetCabineAvailable(cabine);
    CheckIfCustomerCanProceedToilet();
}

// Sends at most one customer per call, which is enough because each caller has dealt with a single
// cabin. With no customer or no free cabin nothing changes, and the next visit or delivery tries
// again.
void ToiletPurchasedState::CheckIfCustomerCanProceedToilet() {
    UnitController* customer = _toilet->Line()->GetFirstCustomer();
    ItemToiletController* cabine = _toilet->GetAvailableCabine();
    if (!customer || !cabine) {
        return;
    }
    // The new state clears the cabin's free flag as it starts, so the cabin is not given out
    // twice.
    customer->SwitchToState(std::make_unique<UnitWalkToCabineState>(_toilet, cabine));
    _toilet->Line()->RearrangeCustomersLine();
}

}  // namespace bellhop::level
