#pragma once

#include <memory>
#include <vector>

#include "core/StateManager.h"
#include "level/entity/StateContext.h"
#include "level/entity/EntityController.h"
#include "level/entity/RoomModel.h"
#include "level/item/ItemController.h"
#include "level/item/ItemRoomController.h"
#include "level/room/RoomState.h"

namespace bellhop::level {

class RoomView;

// A guest room: bought on its buy spot, then booked, slept in, dirtied and
// cleaned in a cycle, and upgraded from the same spot while bought. The
// entity module owns it; it owns its model, its spots and its states.
class RoomController : public EntityController {
public:
    RoomController(RoomView* view, core::Context& context);
    RoomController(const RoomController&) = delete;
    RoomController& operator=(const RoomController&) = delete;
    ~RoomController() override;

    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _states.Machine().SwitchToState(std::move(state));
    }
    RoomState* CurrentState() const { return _states.Machine().Current(); }

    RoomModel* Model() const { return _model.get(); }
    RoomView* View() const { return _view; }
    platform::Transform* Transform() const override;
    // The cleaning spots, in view order.
    const std::vector<std::unique_ptr<ItemRoomController>>& Items() const { return _items; }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }

    // Its purchase reward plus one upgrade reward per level above 0: what
    // the room adds to its area's level.
    int32_t GetTotalReward() const;

    // Leaves the current state.
    void Dispose() override;

    // The reception may book the room.
    bool IsAvailable = false;

private:
    RoomView* _view;
    std::unique_ptr<RoomModel> _model;
    std::vector<std::unique_ptr<ItemRoomController>> _items;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    StateContext<RoomState> _states;
};

}  // namespace bellhop::level
