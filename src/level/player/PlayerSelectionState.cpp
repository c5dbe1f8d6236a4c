/*
 * Entry moves the figure to the preview place, and exit restores the position saved before that
 * move.
 */
#include "level/player/PlayerSelectionState.h"

#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/unit/PlayerView.h"
#include "platform/navigation/NavMeshAgent.h"

namespace bellhop::level {

void PlayerSelectionState::Initialize() {
    PlayerView* view = _player->View();
    _positionCached = view->Position();
    // The agent stays off on leaving; the walk state switches it on again when it starts.
    if (platform::NavMeshAgent* agent = view->NavAgent()) {
        agent->SetEnabled(false);
    }
    view->Position(_position);
    view->Euler(glm::vec3(0.0f, 170.0f, 0.0f));
    view->Idle(_player->Model()->Sex, 0);
}

void PlayerSelectionState::Dispose() {
    _player->View()->Position(_positionCached);
}

}  // namespace bellhop::level
