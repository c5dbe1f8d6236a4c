#pragma once

#include <cstdint>
#include <memory>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/StateManager.h"
#include "level/elevator/ElevatorStates.h"
#include "level/entity/ElevatorModel.h"
#include "platform/Object.h"

namespace bellhop::level {

class ElevatorState;
class ElevatorView;
class ItemController;

// The elevator to the next hotel. It stays hidden until its area is bought,
// shows locked until the hotel's last level, is then bought like any place,
// and from then on opens the hotels screen from the spot in front of it,
// its doors opening while the player is near. The last hotel's elevator
// leads nowhere and stays hidden.
//
// Built by the entity module once the areas have chosen their states; it
// runs its states from a child context of its own and owns its model and
// both spots.
class ElevatorController : public platform::Object, public platform::IDisposable {
public:
    ElevatorController(ElevatorView* view, core::Context& context);
    ElevatorController(const ElevatorController&) = delete;
    ElevatorController& operator=(const ElevatorController&) = delete;
    ~ElevatorController() override;

    void Dispose() override;

    // The elevator may be bought at a hotel level of at least its target.
    static bool IsPurchasable(int32_t lvl, int32_t targetLvl) { return targetLvl <= lvl; }

    void SwitchToState(std::unique_ptr<ElevatorState> state);
    ElevatorState* CurrentState() const { return _stateManager->Current(); }

    ElevatorModel* Model() const { return _model.get(); }
    ElevatorView* View() const { return _view; }
    // The spot in front of the doors that opens the hotels screen.
    ItemController* ShowHudItem() const { return _showHudItem.get(); }
    ItemController* BuyUpdateItem() const { return _buyUpdateItem.get(); }

private:
    ElevatorView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<ElevatorState>> _stateManager;
    std::unique_ptr<ElevatorModel> _model;
    std::unique_ptr<ItemController> _showHudItem;
    std::unique_ptr<ItemController> _buyUpdateItem;
};

}  // namespace bellhop::level
