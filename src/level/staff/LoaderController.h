#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/entity/LoaderModel.h"
#include "level/player/StaffController.h"
#include "level/staff/HiredController.h"
#include "level/staff/HiredStaff.h"

namespace bellhop::level {

class ItemController;
class LoaderController;
class LoaderUnitView;
class LoaderView;

// A state of a loader, injected from the loader's own context.
class LoaderState : public core::State {
public:
    HiredUnit* Unit() const;

protected:
    LoaderController* _loader = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT_PROTECTED(LoaderState, core::State, &LoaderState::_loader, &LoaderState::_timer,
                             &LoaderState::_gameManager, &LoaderState::_gameView)
};

// A hired helper that carries one kind of supply from the utility room to
// the cabins. Where it walks and when is the utility module's decision; the
// loader walks, reports its arrivals and animates. It serves cabins of every
// area; its model's area only decides when it is for sale.
class LoaderController
    : public StaffController,
      public HiredController<LoaderView, LoaderUnitView, LoaderModel, LoaderState> {
public:
    // Reads the loader's saved level and purchase; no state yet (the
    // utility module calls InitializeStaff).
    LoaderController(LoaderView* view, core::Context& context);
    LoaderController(const LoaderController&) = delete;
    LoaderController& operator=(const LoaderController&) = delete;
    ~LoaderController() override;

    core::State* CurrentState() const { return States().Current(); }

    platform::Transform* InventoryHolder() const override;
    InventoryType TargetInventory() const override;
    int32_t Area() const override { return -1; }
    void InitializeStaff() override;
    void Dispose() override;
    void WalkToItem(const glm::vec3& position) override;
    void WalkHome() override;
    void ArrivedToUtility() override;
    void Idle() override;
    void ReadyToPurchase() override;
    void WalkToUtility(const glm::vec3& position) override;
    void Hidden() override;

    // HiredUnit.
    int32_t CarriedCount() const override { return Inventories; }
    void ShowForSale() override { ReadyToPurchase(); }
    void Hired() override;
};

// At load: hired before (idle and reported), for sale, or hidden.
class LoaderInitializeState : public LoaderState {
public:
    void Initialize() override;
    void Dispose() override {}
};

using LoaderHiddenState = StaffHiddenState<LoaderState>;
using LoaderReadyToPurchaseState = StaffReadyToPurchaseState<LoaderState>;
using LoaderUpdateState = StaffUpdateState<LoaderState>;

// At home, facing the lobby.
class LoaderIdleState : public LoaderUpdateState {
public:
    void Initialize() override;
};

// To the supply spot of its kind.
class LoaderWalkToUtilityState : public StaffWalkState<LoaderState> {
public:
    using StaffWalkState::StaffWalkState;

protected:
    void OnReachDistance() override;
};

// To a cabin with a supply.
class LoaderWalkToItemState : public StaffWalkState<LoaderState> {
public:
    using StaffWalkState::StaffWalkState;

protected:
    void OnReachDistance() override;
};

// Back to its home.
class LoaderWalkHomeState : public StaffWalkState<LoaderState> {
public:
    using StaffWalkState::StaffWalkState;

protected:
    void OnReachDistance() override;
};

// At the supply spot while its supply flies into its hands; the spot takes
// no upgrade meanwhile.
class LoaderArrivedToUtilityState : public LoaderState {
public:
    void Initialize() override;
    void Dispose() override {}
};

}  // namespace bellhop::level
