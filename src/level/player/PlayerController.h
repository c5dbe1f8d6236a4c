#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "core/Event.h"
#include "core/OneListener.h"
#include "core/StateManager.h"
#include "level/player/PlayerState.h"
#include "level/player/StaffController.h"

namespace bellhop::core {
class Context;
class Injector;
}  // namespace bellhop::core

namespace bellhop::level {

class PlayerModel;
class PlayerView;

// The player character's controller: its current character model, its
// figure in the scene and its state machine. The utility module never sends
// the player anywhere, so the staff operations do nothing.
//
// Models: the controller owns the model it was built with, or the last one
// handed over with SetModel(std::unique_ptr); SetModel(PlayerModel*) only
// borrows (the players screen tries characters on), and a borrowed model
// must outlive its time as the current one.
class PlayerController : public StaffController {
public:
    // Vertical spacing of carried supplies.
    static constexpr float _inventoryHeight = 0.6f;

    // Builds the player's own context (a copy of context plus the controller,
    // under its type, and its injector) and its state machine; enters no
    // state.
    PlayerController(PlayerView* view, std::unique_ptr<PlayerModel> model, core::Context& context);
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;
    ~PlayerController() override;

    // Raised on every entry into the idle state.
    core::Event<core::OneListener<>> ON_IDLE() { return core::Event<core::OneListener<>>(_onIdle); }

    PlayerModel* Model() const { return _model; }
    PlayerView* View() const { return _view; }
    PlayerState* CurrentState() const { return _stateManager->Current(); }

    // Swaps the character: the view redraws its body; the state, the
    // carried supplies and the animation stay as they are.
    void SetModel(PlayerModel* model);
    // The same, and the controller keeps the model from now on.
    void SetModel(std::unique_ptr<PlayerModel> model);

    // Leaves the current state and enters state; the view then shows the
    // state the player is in (a state that switched on from its own
    // Initialize shows as the one it switched to).
    template <typename TState>
    void SwitchToState(std::unique_ptr<TState> state) {
        _stateManager->SwitchToState(std::move(state));
        ShowCurrentState();
    }

    // World position of the index-th carried supply: the holder, then
    // 0.6 higher per supply.
    glm::vec3 GetInventoryPosition(int32_t index) const;

    void FireIdle();

    // Leaves the current state; called when play ends.
    void Dispose() override;

    // Staff operations.
    platform::Transform* InventoryHolder() const override;
    InventoryType TargetInventory() const override { return InventoryType::None; }
    int32_t Area() const override { return -1; }
    void InitializeStaff() override {}
    void WalkToItem(const glm::vec3& position) override { (void)position; }
    void WalkHome() override {}
    void ArrivedToUtility() override {}
    void Idle() override {}
    void ReadyToPurchase() override {}
    void WalkToUtility(const glm::vec3& position) override { (void)position; }
    void Hidden() override {}

private:
    void ShowCurrentState();
    void UnbindOwnedModel() noexcept;

    core::OneListener<> _onIdle;
    PlayerModel* _model = nullptr;
    std::unique_ptr<PlayerModel> _ownedModel;
    PlayerView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<PlayerState>> _stateManager;
};

}  // namespace bellhop::level
