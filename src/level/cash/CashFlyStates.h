#pragma once

#include <glm/vec3.hpp>

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/cash/CashState.h"

namespace bellhop::level {

class GameManager;

// The pack rests in its pile slot.
class CashIdleState : public CashState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

// A straight flight from where the pack is to a fixed end in 0.3 s; at the
// end the pack is put exactly there and OnEnd decides what follows.
class CashFlyToPositionState : public CashState {
public:
    static constexpr float _flyTime = 0.3f;

    explicit CashFlyToPositionState(const glm::vec3& endPosition) : _endPosition(endPosition) {}

    void Initialize() override;
    void Dispose() override;

protected:
    // Called once the pack has arrived; the last thing the flight does.
    virtual void OnEnd() = 0;

    core::Timer* _timer = nullptr;
    BELLHOP_INJECT_PROTECTED(CashFlyToPositionState, CashState, &CashFlyToPositionState::_timer)

private:
    void OnTick();

    glm::vec3 _startPosition{0.0f};
    glm::vec3 _endPosition;
    float _timeElapsed = 0.0f;
};

// Into a pile slot, then at rest there.
class CashFlyToPileState : public CashFlyToPositionState {
public:
    using CashFlyToPositionState::CashFlyToPositionState;

protected:
    void OnEnd() override;
};

// From above the player to a buy spot's price, then taken away.
class CashFlyToRemoveState : public CashFlyToPositionState {
public:
    using CashFlyToPositionState::CashFlyToPositionState;

protected:
    void OnEnd() override;
};

// From the pile to the player in 0.2 s, homing on the player's cash aim
// point as the player moves, then taken away.
class CashFlyToPlayerState : public CashState {
public:
    static constexpr float _flyTime = 0.2f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();

    GameManager* _gameManager = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(CashFlyToPlayerState, CashState, &CashFlyToPlayerState::_gameManager,
                   &CashFlyToPlayerState::_timer)

    glm::vec3 _startPosition{0.0f};
    float _timeElapsed = 0.0f;
};

}  // namespace bellhop::level

#include "level/GameManager.h"  // IWYU pragma: keep
