#pragma once

#include <memory>
#include <vector>

#include "core/Inject.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/Timer.h"
#include "level/entity/EntityController.h"
#include "level/entity/StateContext.h"
#include "level/entity/ToiletModel.h"
#include "level/item/ItemController.h"
#include "level/item/ItemToiletController.h"
#include "level/line/LineController.h"
#include "utilities/OrderedMap.h"

namespace bellhop::level {

class GameManager;
class ToiletController;
class ToiletView;

// A state of a toilet block, injected from the block's context.
class ToiletState : public core::State {
protected:
    ToiletController* _toilet = nullptr;
    core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT_PROTECTED(ToiletState, core::State, &ToiletState::_toilet, &ToiletState::_timer,
                             &ToiletState::_gameManager)
};

// A toilet block: its cabins with their free flags, its queue, its cash
// pile and buy spot. The toilet module owns it; it owns its model, spots,
// queue and states. Blocks have no upgrade levels.
class ToiletController : public EntityController {
public:
    // Cabin -> free (nobody uses it and it has paper), in cabin order.
    using Cabines = utilities::OrderedMap<ItemToiletController*, bool>;

    ToiletController(ToiletView* view, core::Context& context);
    ToiletController(const ToiletController&) = delete;
    ToiletController& operator=(const ToiletController&) = delete;
    ~ToiletController() override;

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _states.Machine().SwitchToState(std::move(state));
    }
    ToiletState* CurrentState() const { return _states.Machine().Current(); }

    ToiletModel* Model() const { return _model.get(); }
    ToiletView* View() const { return _view; }
    platform::Transform* Transform() const override;
    Cabines& CabinesMap() { return _cabinesMap; }
    const Cabines& CabinesMap() const { return _cabinesMap; }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    LineController* Line() const { return _line.get(); }

    // What the block adds to its area's level.
    int32_t GetTotalReward() const;
    // The first free cabin in cabin order, or nullptr.
    ItemToiletController* GetAvailableCabine() const;

    void Dispose() override;

private:
    ToiletView* _view;
    std::unique_ptr<ToiletModel> _model;
    std::vector<std::unique_ptr<ItemToiletController>> _cabines;
    Cabines _cabinesMap;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<LineController> _line;
    StateContext<ToiletState> _states;
};

}  // namespace bellhop::level
