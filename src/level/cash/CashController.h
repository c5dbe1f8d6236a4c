#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "core/Event.h"
#include "core/OneListener.h"
#include "core/StateManager.h"
#include "level/cash/CashState.h"
#include "platform/Object.h"

namespace bellhop::core {
class Context;
class Injector;
}  // namespace bellhop::core

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

class CashView;

// One cash pack: it rests in a pile slot, flies into a pile, flies from the
// player to a buy spot, or homes in on the player. It carries no money (the
// balance and the piles change at once; packs only show it) and asks its
// owner, the cash module, to take it away when a flight out ends.
class CashController : public platform::Object, public platform::IDisposable {
public:
    using Listener = core::OneListener<CashController*>;

    // Puts the view at startPosition and builds the pack's own context (a
    // copy of context plus the pack and its injector) and its state machine,
    // which does not log. No state is entered until one of the switches.
    CashController(CashView* view, const glm::vec3& startPosition, core::Context& context);
    CashController(const CashController&) = delete;
    CashController& operator=(const CashController&) = delete;
    ~CashController() override;

    // The flight out has ended: the owner takes the pack away.
    core::Event<Listener> REMOVE_CASH() { return core::Event<Listener>(_removeCash); }

    CashView* View() const { return _view; }
    platform::Transform* Transform() const;
    platform::Transform* Rotation() const;
    CashState* CurrentState() const { return _stateManager->Current(); }

    // Puts the pack where a new flight starts (a pooled pack is reused).
    void PlaceAt(const glm::vec3& position);

    void Idle();
    void FlyToPile(const glm::vec3& endPosition);
    void FlyToRemove(const glm::vec3& endPosition);
    void FlyToPlayer();

    void FireRemoveCash();

    // Leaves the current state (the timer lets go of a flying pack).
    void Dispose() override;

private:
    Listener _removeCash;
    CashView* _view;
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<CashState>> _stateManager;
};

}  // namespace bellhop::level
