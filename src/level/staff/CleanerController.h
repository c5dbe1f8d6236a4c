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
#include "level/entity/CleanerModel.h"
#include "level/entity/EntityController.h"
#include "level/staff/HiredController.h"
#include "level/staff/HiredStaff.h"

namespace bellhop::level {

class CleanerController;
class CleanerUnitView;
class CleanerView;
class ItemController;

// A state of a cleaner, injected from the cleaner's own context.
class CleanerState : public core::State {
public:
    HiredUnit* Unit() const;

protected:
    // Takes the first spot of the cleaner's kind in its area off the game
    // manager's list (so nobody else takes it) and walks there; nothing when
    // there is none. The argument (the spot just offered) is not looked at:
    // the list order decides.
    void FindUsedItem(ItemController* offered = nullptr);

    CleanerController* _cleaner = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT_PROTECTED(CleanerState, core::State, &CleanerState::_cleaner,
                             &CleanerState::_timer, &CleanerState::_gameManager,
                             &CleanerState::_gameView)
};

// A hired helper that cleans the used rooms of its area on its own: while at
// home or on its way home it takes the first dirty spot of its area from the
// game manager's list, walks there, works it down and walks home. The entity
// module owns it; it starts itself.
class CleanerController
    : public EntityController,
      public HiredController<CleanerView, CleanerUnitView, CleanerModel, CleanerState> {
public:
    CleanerController(CleanerView* view, core::Context& context);
    CleanerController(const CleanerController&) = delete;
    CleanerController& operator=(const CleanerController&) = delete;
    ~CleanerController() override;

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        States().SwitchToState(std::move(state));
    }
    CleanerState* CurrentState() const { return States().Current(); }

    platform::Transform* Transform() const override;

    void Dispose() override;

    // HiredUnit.
    int32_t CarriedCount() const override { return 0; }
    void ShowForSale() override;
    void Hired() override;
};

// At construction: hired before (idle), for sale, or hidden. No purchase
// event: nobody drives a cleaner.
class CleanerInitializeState : public CleanerState {
public:
    void Initialize() override;
    void Dispose() override {}
};

using CleanerHiddenState = StaffHiddenState<CleanerState>;
using CleanerReadyToPurchaseState = StaffReadyToPurchaseState<CleanerState>;
using CleanerUpdateState = StaffUpdateState<CleanerState>;

// At home, looking for work.
class CleanerIdleState : public CleanerUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
};

// To the spot it took.
class CleanerWalkToItemState : public StaffWalkState<CleanerState> {
public:
    explicit CleanerWalkToItemState(ItemController* item);
    ItemController* Item() const { return _item; }

protected:
    void OnReachDistance() override;

private:
    ItemController* _item;
};

// Home, still looking for work on the way.
class CleanerWalkHomeState : public StaffWalkState<CleanerState> {
public:
    using StaffWalkState::StaffWalkState;
    void Initialize() override;
    void Dispose() override;

protected:
    void OnReachDistance() override;
};

// Working the spot down; when it is done the spot's owner hears of it.
class CleanerCleaningState : public CleanerUpdateState {
public:
    explicit CleanerCleaningState(ItemController* item) : _item(item) {}
    void Initialize() override;
    void Dispose() override;
    ItemController* Item() const { return _item; }

private:
    void OnTick();

    ItemController* _item;
};

}  // namespace bellhop::level
