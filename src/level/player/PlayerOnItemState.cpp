/*
 * Each tick without stick input is passed on to the spot's listeners in place of the base
 * countdown, so this state leaves the duration alone.
 */
#include "level/player/PlayerOnItemState.h"

#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/unit/PlayerView.h"

namespace bellhop::level {

void PlayerOnItemState::Initialize() {
    _player->View()->Idle(_player->Model()->Sex, CarriedCount());
    PlayerItemState::Initialize();
}

void PlayerOnItemState::PlayerOnItem() {
    _item->FirePlayerOnItem();
}

}  // namespace bellhop::level
