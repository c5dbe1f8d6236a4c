#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/reception/ReceptionController.h"
#include "level/GameView.h"

namespace bellhop::level {

// The reception's only state: its upgrade spot takes the next level's
// price while the progress allows an upgrade.
class ReceptionIdleState : public ReceptionState {
public:
    void Initialize() override;
    void Dispose() override;

    void CheckIsUpdatable(int32_t progress);
    void PlayerOnItem(ItemController* item);

private:
    GameManager* _gameManager = nullptr;
    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT(ReceptionIdleState, ReceptionState, &ReceptionIdleState::_gameManager,
                   &ReceptionIdleState::_gameView)
};

}  // namespace bellhop::level
