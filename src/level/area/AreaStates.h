#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "core/State.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "utilities/OrderedMap.h"

namespace bellhop::level {

class AreaController;
class HotelWallView;
class ItemController;

// A state of an area, injected from the area's own context.
class AreaState : public core::State {
protected:
    // The saved hotel level.
    int32_t SavedLvl() const;

    AreaController* _area = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT_PROTECTED(AreaState, core::State, &AreaState::_area, &AreaState::_timer,
                             &AreaState::_gameManager)
};

// The decision at load: bought, waiting for its level, or buyable now.
class AreaInitializeState : public AreaState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Below its target level: floors and walls hidden, the buy spot locked.
// Stepping on it shows a notice naming the level needed and pauses the
// player. The area becomes buyable when the level is reached, or (from area
// 3 on) when the area before it is bought while the level already is.
class AreaWaitForLevelState : public AreaState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void OnAreaPurchased(AreaController* area);
    void PlayerOnItem(ItemController* item);

    AreaController* _prevArea = nullptr;
};

// Buyable: the player pays the price in steps while standing on the spot.
// The last step raises AREA_PURCHASED with the area already bought.
class AreaReadyToPurchaseState : public AreaState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void PlayerOnItem(ItemController* item);
};

// Bought: floors and walls follow the hotel level; each hiding wall goes
// once the area it faces is bought.
class AreaPurchasedState : public AreaState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void OnAreaPurchased(AreaController* area);

    utilities::OrderedMap<AreaController*, HotelWallView*> _wallAreaMap;
};

}  // namespace bellhop::level

// Injected fields need their types complete in every file that sees them.
#include "level/area/AreaController.h"  // IWYU pragma: keep
