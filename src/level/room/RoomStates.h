#pragma once

#include <cstdint>

#include "core/IObserver.h"
#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/room/RoomState.h"
#include "level/GameView.h"

namespace bellhop::level {

class AreaController;
class ItemController;

// At load: bought rooms in a bought area go to used or available by their
// saved flag; others wait hidden or for their purchase.
class RoomInitializeState : public RoomState {
public:
    void Initialize() override;
    void Dispose() override {}

private:
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(RoomInitializeState, RoomState, &RoomInitializeState::_gameManager)
};

// Not buyable yet: no furniture, no price label; waits for progress or for
// its area's purchase.
class RoomHiddenState : public RoomState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void OnProgressChanged(int32_t progress);
    void OnAreaPurchased(AreaController* area);
    void CheckIsPurchasable(int32_t progress);

    AreaController* _area = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(RoomHiddenState, RoomState, &RoomHiddenState::_gameManager)
};

// Buyable: the buy spot takes the price from the player, a step per frame.
class RoomReadyToPurchaseState : public RoomState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void PlayerOnItem(ItemController* item);
    void OnLvlChanged(int32_t lvl);

    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT(RoomReadyToPurchaseState, RoomState, &RoomReadyToPurchaseState::_gameManager,
                   &RoomReadyToPurchaseState::_gameView)
};

// What the three bought states share: walls by level, the look, and the
// upgrade on the buy spot, offered while the progress allows it.
class RoomUpdateState : public RoomState, public core::IObserver {
public:
    void Initialize() override;
    void Dispose() override {}
    void OnObjectChanged(core::Observable* observable) override;

protected:
    // Re-skins the room in look v; the base sets the inside look only.
    virtual void UpdateRoomVisual(int32_t visualIndex);
    void SetInsideVisual(int32_t visualIndex);
    void SetSpotsVisual(int32_t visualIndex, bool clean);

    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT_PROTECTED(RoomUpdateState, RoomState, &RoomUpdateState::_gameManager,
                             &RoomUpdateState::_gameView)

private:
    void OnLvlChanged(int32_t lvl);
    void CheckIsUpdatable(int32_t progress);
    void PlayerOnItem(ItemController* item);

    int32_t _visualIndex = 0;
};

// Clean and waiting for a guest; the reception may book it.
class RoomAvailableState : public RoomUpdateState {
public:
    void Initialize() override;

protected:
    void UpdateRoomVisual(int32_t visualIndex) override;
};

// A guest sleeps for the stay time; then the stay fee drops into the pile.
class RoomOccupiedState : public RoomUpdateState {
public:
    void Initialize() override;

    float StayLeft() const { return _stayDuration; }

protected:
    void UpdateRoomVisual(int32_t visualIndex) override;

private:
    void OnTick();

    float _stayDuration = 0.0f;
};

// Dirty: every cleaning spot is offered until each has been worked.
class RoomUsedState : public RoomUpdateState {
public:
    void Initialize() override;

    bool RoomCleaned() const;

protected:
    void UpdateRoomVisual(int32_t visualIndex) override;

private:
    void OnItemFinished(ItemController* item);
};

}  // namespace bellhop::level
