#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "core/State.h"
#include "core/Timer.h"
#include "level/GameManager.h"

namespace bellhop::level {

class AreaController;
class ElevatorController;
class ItemController;

// A state of the elevator, injected from the elevator's own context.
class ElevatorState : public core::State {
protected:
    // The saved hotel level.
    int32_t SavedLvl() const;
    // The outside walls in the look of a hotel level.
    void UpdateOutsideWalls(int32_t lvl);
    // Waiting for its level or buyable, as the hotel level says.
    void CheckIsPurchasable(int32_t lvl);

    ElevatorController* _elevator = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT_PROTECTED(ElevatorState, core::State, &ElevatorState::_elevator,
                             &ElevatorState::_timer, &ElevatorState::_gameManager)
};

// The decision at load: no next hotel, bought, waiting for its level,
// buyable, or hidden until its area is bought.
class ElevatorInitializeState : public ElevatorState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// The next hotel's scene is not in the build: everything of the elevator
// stays hidden.
class ElevatorNoHotelSceneState : public ElevatorState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Its area is not bought yet: hidden until it is.
class ElevatorHiddenState : public ElevatorState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnAreaPurchased(AreaController* area);

    AreaController* _area = nullptr;
};

// Shown, locked until the hotel's last level; stepping on the spot shows a
// notice naming that level and pauses the player.
class ElevatorWaitForLevelState : public ElevatorState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void PlayerOnItem(ItemController* item);
};

// Buyable: the player pays the price in steps while standing on the spot.
class ElevatorReadyToPurchaseState : public ElevatorState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void PlayerOnItem(ItemController* item);
};

// Bought: the spot in front of it opens the hotels screen, and the doors
// are open while the player is within _openDoorDistance (checked once a
// second). The spot is offered again once the player has stepped off it.
class ElevatorPurchasedState : public ElevatorState {
public:
    static constexpr float _openDoorDistance = 5.0f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void OnSecondTick();

    // Whether the doors stand open, so that opening them is told once.
    bool _doorsOpen = false;
};

}  // namespace bellhop::level

// Injected fields need their types complete in every file that sees them.
#include "level/elevator/ElevatorController.h"  // IWYU pragma: keep
