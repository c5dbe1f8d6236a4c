/*
 * Moves a room through its life, with each state setting up the view in Initialize and then
 * waiting for events. RoomInitializeState picks the entry point from the save; a hidden room
 * becomes ready to purchase, and a paid one becomes available. An occupied room turns used when
 * the stay time runs out, and a used one turns available when its spots are clean. The three
 * bought states build on RoomUpdateState, whose Initialize they call first. SwitchToState ends the
 * calling state, so code that goes on after a switch works with local copies instead of members.
 */
#include "level/room/RoomStates.h"

#include <memory>

#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/cash/CashPileView.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionInsideView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/PlacePurchase.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemReusableView.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "level/room/RoomController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

// Load.

void RoomInitializeState::Initialize() {
    RoomModel* model = _room->Model();
    const AreaController* area = _gameManager->FindArea(model->Area);
    const bool areaBought = PlacePurchase::AreaBought(area);
    // A saved purchase counts only together with a bought area. Without it the room goes through
    // the same check as one that was never bought.
    if (model->IsPurchased && areaBought) {
        if (game::GameModel::LoadPlaceIsUsed(model->ID)) {
            _room->SwitchToState(std::make_unique<RoomUsedState>());
        } else {
            _room->SwitchToState(std::make_unique<RoomAvailableState>());
        }
        return;
    }
    if (EntityUpdatableController::IsPurchasable(areaBought, _gameManager->Model()->LoadProgress(),
                                                 model->TargetPurchaseValue)) {
        _room->SwitchToState(std::make_unique<RoomReadyToPurchaseState>());
    } else {
        _room->SwitchToState(std::make_unique<RoomHiddenState>());
    }
}

// Hidden.

void RoomHiddenState::Initialize() {
    _area = _gameManager->FindArea(_room->Model()->Area);
    PlacePurchase::ShowHud(*_room->View(), false);
    PlacePurchase::ShowMeshes(*_room->View(), false);
    _room->View()->HideWallsHiddenState();
    _room->View()->HideWallsPurchasedState();
    // Called by hand because LEVEL_CHANGED reports later changes only; it must follow the two hide
    // calls, which would undo it.
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions +=
        _gameManager->PROGRESS_CHANGED().Connect(this, &RoomHiddenState::OnProgressChanged);
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &RoomHiddenState::OnAreaPurchased);
    Subscriptions += _gameManager->LEVEL_CHANGED().Connect(this, &RoomHiddenState::OnLvlChanged);
}

void RoomHiddenState::Dispose() {}

void RoomHiddenState::OnLvlChanged(int32_t lvl) {
    // While the area isn't bought, the walls stay hidden as Initialize left them.
    if (PlacePurchase::AreaBought(_area)) {
        _room->View()->UpdateWallsHiddenState(lvl);
    }
}

void RoomHiddenState::OnProgressChanged(int32_t progress) {
    CheckIsPurchasable(progress);
}

void RoomHiddenState::CheckIsPurchasable(int32_t progress) {
    if (EntityUpdatableController::IsPurchasable(PlacePurchase::AreaBought(_area), progress,
                                                 _room->Model()->TargetPurchaseValue)) {
        _room->SwitchToState(std::make_unique<RoomReadyToPurchaseState>());
    }
}

// The event is raised for whichever area was bought, so other areas are filtered out. The purchase
// may make the room buyable at once; if not, the walls are refreshed here, since no level change
// comes with it.
void RoomHiddenState::OnAreaPurchased(AreaController* area) {
    if (!area || area->View()->Config()->Number != _room->Model()->Area) {
        return;
    }
    const int32_t lvl = _gameManager->Model()->LoadLvl();
    GameManager* gameManager = _gameManager;
    RoomController* room = _room;
    CheckIsPurchasable(gameManager->Model()->LoadProgress());
    // If the check above switched the state, the comparison fails first and _area is not read.
    if (room->CurrentState() == this && PlacePurchase::AreaBought(_area)) {
        room->View()->UpdateWallsHiddenState(lvl);
    }
}

// Ready to purchase.

void RoomReadyToPurchaseState::Initialize() {
    ItemController* buy = _room->ItemBuyUpdate();
    buy->Model()->Duration = 1.0f;
    PlacePurchase::ShowHud(*_room->View(), true);
    if (EntityHudView* hud = _room->View()->HudView()) {
        hud->ReadyToPuchase();
    }
    PlacePurchase::ShowMeshes(*_room->View(), false);
    _room->View()->HideWallsPurchasedState();
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    // Connected before the spot is offered, so the player's first step on it isn't missed.
    Subscriptions += buy->PLAYER_ON_ITEM().Connect(this, &RoomReadyToPurchaseState::PlayerOnItem);
    _gameManager->AddItem(buy);
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &RoomReadyToPurchaseState::OnLvlChanged);
}

// The upgrade uses the same spot, so it is withdrawn here, and RoomUpdateState::CheckIsUpdatable
// decides afresh whether to offer it.
void RoomReadyToPurchaseState::Dispose() {
    ItemController* buy = _room->ItemBuyUpdate();
    _gameManager->RemoveItem(buy);
}

void RoomReadyToPurchaseState::OnLvlChanged(int32_t lvl) {
    _room->View()->UpdateWallsHiddenState(lvl);
}

void RoomReadyToPurchaseState::PlayerOnItem(ItemController* item) {
    // False means the purchase isn't complete: the state and its spot stay, and the next call
    // carries on.
    if (!PlacePurchase::PayPurchase(*_gameManager, *_gameView, *_room->Model(), *_room->View(),
                                    *item)) {
        return;
    }
    // Copied because the switch below ends this state, while the player and the event still have
    // to be reached.
    GameManager* gameManager = _gameManager;
    _room->SwitchToState(std::make_unique<RoomAvailableState>());
    gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    gameManager->FireTryShowInterstitial();
}

// Bought.

void RoomUpdateState::Initialize() {
    RoomModel* model = _room->Model();
    _room->ItemBuyUpdate()->Model()->Duration = 1.0f;
    _room->View()->HideWallsHiddenState();
    if (EntityHudView* hud = _room->View()->HudView()) {
        hud->ReadyToUpdate();
    }
    PlacePurchase::ShowMeshes(*_room->View(), true);
    // Sets the inside look directly instead of calling the virtual UpdateRoomVisual.
    // RoomUsedState's version reads the spots' durations, which that state fills in only after
    // this method returns.
    SetInsideVisual(model->VisualIndex);
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    CheckIsUpdatable(_gameManager->Model()->LoadProgress());
    // Stored before connecting to the model, so the first notification is compared with the look
    // already shown.
    _visualIndex = model->VisualIndex;
    Subscriptions += model->Connect(this);
    Subscriptions +=
        _room->ItemBuyUpdate()->PLAYER_ON_ITEM().Connect(this, &RoomUpdateState::PlayerOnItem);
    Subscriptions +=
        _gameManager->PROGRESS_CHANGED().Connect(this, &RoomUpdateState::CheckIsUpdatable);
    Subscriptions += _gameManager->LEVEL_CHANGED().Connect(this, &RoomUpdateState::OnLvlChanged);
}

void RoomUpdateState::OnLvlChanged(int32_t lvl) {
    if (ConstructionItemView* outside = _room->View()->OutsideWalls()) {
        outside->MeshesVisibilityLvl(lvl);
    }
    _room->View()->UpdateWallsPurchasedState(lvl);
}

// Label and spot follow the same flag, so the price is never shown without a spot to pay on.
// Dispose does not withdraw the spot; the next bought state repeats this check in its Initialize.
void RoomUpdateState::CheckIsUpdatable(int32_t progress) {
    const RoomModel* model = _room->Model();
    const bool updatable = EntityUpdatableController::IsUpdatable(model->IsMaxed, progress,
                                                                  model->TargetUpdateProgress);
    PlacePurchase::ShowHud(*_room->View(), updatable);
    if (updatable) {
        _gameManager->AddItem(_room->ItemBuyUpdate());
    } else {
        _gameManager->RemoveItem(_room->ItemBuyUpdate());
    }
}

// The model reports changes of many kinds, so the look is compared first. Going from look 1 to 2
// re-skins the room once; a further notification with look 2 does nothing.
void RoomUpdateState::OnObjectChanged(core::Observable* observable) {
    (void)observable;
    const int32_t visualIndex = _room->Model()->VisualIndex;
    if (visualIndex != _visualIndex) {
        _visualIndex = visualIndex;
        UpdateRoomVisual(visualIndex);
    }
}

void RoomUpdateState::UpdateRoomVisual(int32_t visualIndex) {
    SetInsideVisual(visualIndex);
}

void RoomUpdateState::SetInsideVisual(int32_t visualIndex) {
    if (ConstructionInsideView* inside = _room->View()->InsideWalls()) {
        inside->MeshesVisibilityIndex(visualIndex);
    }
}

void RoomUpdateState::SetSpotsVisual(int32_t visualIndex, bool clean) {
    for (const auto& spot : _room->Items()) {
        spot->View->SetVisual(clean, visualIndex);
    }
}

void RoomUpdateState::PlayerOnItem(ItemController* item) {
    GameManager* gameManager = _gameManager;
    RoomController* room = _room;
    if (!PlacePurchase::PayUpgrade(*gameManager, *room->Model(), *room->View(), *item)) {
        return;
    }
    // Repeated after the payment because an upgrade can max the room or move the progress it needs
    // next.
    CheckIsUpdatable(gameManager->Model()->LoadProgress());
    // The look screen belongs to the screens: the room only says it was
    // upgraded. Its progress is granted when the screen closes.
    gameManager->FireRoomUpgraded(room);
    gameManager->Player->SwitchToState(std::make_unique<PlayerPauseState>());
    gameManager->FireTryShowInterstitial();
    // Notifies the model's observers last, through the local copy, so this holds even if a handler
    // above has replaced the state.
    room->Model()->SetChanged();
}

// Available.

void RoomAvailableState::Initialize() {
    RoomUpdateState::Initialize();
    RoomModel* model = _room->Model();
    // Clears the saved flag, so a reload brings the room back as available. RoomOccupiedState
    // saves nothing, so a reload during a stay also ends up here.
    game::GameModel::SavePlaceIsUsed(model->ID, 0);
    // Puts the room on offer; ReceptionModule::OnTick clears the flag when it books the room,
    // while this state is still running.
    _room->IsAvailable = true;
    _room->View()->SetDarkLight(false);
    SetSpotsVisual(model->VisualIndex, true);
}

void RoomAvailableState::UpdateRoomVisual(int32_t visualIndex) {
    SetInsideVisual(visualIndex);
    SetSpotsVisual(visualIndex, true);
}

// Occupied.

void RoomOccupiedState::Initialize() {
    RoomUpdateState::Initialize();
    // A copy is counted down, so the model keeps the full time for the next guest, and a change to
    // it during the stay has no effect on this one.
    _stayDuration = _room->Model()->StayDuration;
    _room->View()->SetDarkLight(true);
    Subscriptions += _timer->TICK().Connect(this, &RoomOccupiedState::OnTick);
}

void RoomOccupiedState::OnTick() {
    // With a stay of 3.0 seconds and ticks of 0.5, the sixth tick reaches 0, pays and switches.
    // The fee is read at that moment, unlike the stay time, which was read at the start.
    _stayDuration -= _timer->DeltaTime();
    if (_stayDuration > 0.0f) {
        return;
    }
    RoomModel* model = _room->Model();
    _gameManager->Money().Run(
        MoneyCommand::Fee(MoneyChangeKind::StayFee, *model, model->StayFee,
                          PilePosition(_room->View()->CashPileView(), *_room->View())));
    _room->SwitchToState(std::make_unique<RoomUsedState>());
}

void RoomOccupiedState::UpdateRoomVisual(int32_t visualIndex) {
    SetInsideVisual(visualIndex);
    // The spots stay clean during the stay; RoomUsedState is what makes them dirty.
    SetSpotsVisual(visualIndex, true);
}

// Used.

void RoomUsedState::Initialize() {
    RoomUpdateState::Initialize();
    RoomModel* model = _room->Model();
    // Saved on entry, so a reload returns to this state. Progress on single spots isn't saved:
    // after a reload each spot starts again with the full cleaning time.
    game::GameModel::SavePlaceIsUsed(model->ID, 1);
    _room->View()->SetDarkLight(false);
    // The room needs at least one spot, because it leaves this state only from OnItemFinished.
    for (const auto& spot : _room->Items()) {
        spot->View->SetVisual(false, model->VisualIndex);
        ItemModel* work = spot->Model();
        work->Duration = model->CleaningTime;
        work->DurationNominal = model->CleaningTime;
        work->SetChanged();
        _gameManager->AddItem(spot.get());
        Subscriptions += spot->ITEM_FINISHED().Connect(this, &RoomUsedState::OnItemFinished);
    }
}

void RoomUsedState::OnItemFinished(ItemController* item) {
    // A finished spot is disconnected at once, so it can't report twice in the same cleaning.
    item->ITEM_FINISHED().Remove(this, &RoomUsedState::OnItemFinished);
    if (auto* spot = dynamic_cast<ItemRoomController*>(item)) {
        spot->View->SetVisual(true, _room->Model()->VisualIndex);
    }
    if (RoomCleaned()) {
        _room->SwitchToState(std::make_unique<RoomAvailableState>());
    }
}

// Judges by the time left, so a spot must be at 0 or below when it reports. With 0, 0 and 1.5 left
// the room stays used; when the last one reaches 0 it becomes available.
bool RoomUsedState::RoomCleaned() const {
    for (const auto& spot : _room->Items()) {
        if (spot->Model()->Duration > 0.0f) {
            return false;
        }
    }
    return true;
}

void RoomUsedState::UpdateRoomVisual(int32_t visualIndex) {
    SetInsideVisual(visualIndex);
    for (const auto& spot : _room->Items()) {
        // Uses the same limit as RoomCleaned, so a new look in the middle of cleaning keeps
        // finished spots clean and the others dirty: with 0 and 2.0 left, the first is shown clean
        // and the second dirty.
        spot->View->SetVisual(spot->Model()->Duration <= 0.0f, visualIndex);
    }
}

}  // namespace bellhop::level
