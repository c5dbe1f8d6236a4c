#pragma once

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/player/PlayerState.h"

namespace bellhop::level {

class ItemController;

// Standing on a spot. While the player is on it nobody else finds it; a
// touch of the stick leaves it (offered again while work is left on it).
// The base counts the spot's work time down and finishes it.
class PlayerItemState : public PlayerState {
public:
    explicit PlayerItemState(ItemController* item) : _item(item) {}

    void Initialize() override;
    void Dispose() override;

    virtual void PlayerOnItem();
    virtual void OnItemFinished();

    ItemController* Item() const { return _item; }

protected:
    // The state the player is in is still this one (a callback made from
    // here may have switched it).
    bool IsCurrent() const;
    int32_t CarriedCount() const;

    core::Timer* _timer = nullptr;
    ui::GameView* _gameView = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT_PROTECTED(PlayerItemState, PlayerState, &PlayerItemState::_timer,
                             &PlayerItemState::_gameView, &PlayerItemState::_gameManager)

    ItemController* _item;

private:
    void OnTick();
};

}  // namespace bellhop::level
