#pragma once

#include <cstdint>
#include <memory>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/entity/EntityController.h"
#include "level/entity/UtilityModel.h"
#include "records/InventoryType.h"
#include "records/config/GameConfig.h"
#include "utilities/OrderedMap.h"

namespace bellhop::level {

class AreaController;
class ItemUtilityView;
class UtilityController;
class UtilityView;

// A state of the utility room, injected from the room's own context.
class UtilityState : public core::State {
protected:
    UtilityController* _utility = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT_PROTECTED(UtilityState, core::State, &UtilityState::_utility,
                             &UtilityState::_gameManager)
};

// Where supplies come from: a spot per supply kind and the bin. It has no
// price; it opens by itself once its area is bought and the hotel's progress
// reaches its target, and until then shows only its shell. Its spots work
// open or not (the utility module finds them itself; they are never in the
// game manager's list).
class UtilityController : public EntityController {
public:
    using Spots = utilities::OrderedMap<InventoryType, ItemUtilityView*>;

    // Throws platform::BellhopError when two spots share a supply kind.
    UtilityController(UtilityView* view, core::Context& context);
    UtilityController(const UtilityController&) = delete;
    UtilityController& operator=(const UtilityController&) = delete;
    ~UtilityController() override;

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _stateManager->SwitchToState(std::move(state));
    }
    UtilityState* CurrentState() const { return _stateManager->Current(); }

    UtilityModel* Model() const { return _model.get(); }
    UtilityView* View() const { return _view; }
    // Each spot under its supply kind, in the view's order.
    const Spots& ItemsMap() const { return _itemsMap; }
    platform::Transform* Transform() const override;

    void Dispose() override;

private:
    UtilityView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<UtilityState>> _stateManager;
    std::unique_ptr<UtilityModel> _model;
    Spots _itemsMap;
};

// At load: open, or closed until its area and target.
class UtilityInitializeState : public UtilityState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Closed: furniture hidden, the shell in the hotel level's look.
class UtilityHiddenState : public UtilityState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void OnProgressChanged(int32_t progress);
    void OnAreaPurchased(AreaController* area);
    void CheckIsPurchasable(const AreaController* area, int32_t progress);
};

// Open: furniture shown, the outside walls in the hotel level's look.
class UtilityPurchasedState : public UtilityState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
};

}  // namespace bellhop::level
