#pragma once

#include <cstdint>
#include <memory>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/StateManager.h"
#include "level/area/AreaStates.h"
#include "level/entity/AreaModel.h"
#include "platform/Object.h"

namespace bellhop::level {

class AreaState;
class AreaView;
class ItemController;

// A numbered part of the hotel, bought as a whole once the hotel reaches its
// target level. Until then only its buy spot is there; once bought its
// floors and walls show in the look of the hotel level, its hiding walls
// give way to the neighbours bought, and everything placed in it wakes on
// the game manager's AREA_PURCHASED.
//
// Built by the entity module with the root context; it runs its states from
// a child context of its own and owns its model and buy spot.
class AreaController : public platform::Object, public platform::IDisposable {
public:
    AreaController(AreaView* view, core::Context& context);
    AreaController(const AreaController&) = delete;
    AreaController& operator=(const AreaController&) = delete;
    ~AreaController() override;

    // Leaves the current state (which gives up its subscriptions and spot)
    // and unbinds the HUD; called while the hotel scene still stands.
    void Dispose() override;

    // The area may be bought at a hotel level of at least its target.
    static bool IsPurchasable(int32_t lvl, int32_t targetLvl) { return targetLvl <= lvl; }

    void SwitchToState(std::unique_ptr<AreaState> state);
    AreaState* CurrentState() const { return _stateManager->Current(); }

    AreaModel* Model() const { return _model.get(); }
    AreaView* View() const { return _view; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }

private:
    AreaView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<AreaState>> _stateManager;
    std::unique_ptr<AreaModel> _model;
    std::unique_ptr<ItemController> _itemBuyUpdate;
};

}  // namespace bellhop::level
