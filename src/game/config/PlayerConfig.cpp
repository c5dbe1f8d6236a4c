/*
 * Rebuilds InfoMap with copies of the Infos entries, so a later change to Infos needs another
 * Init.
 */
#include "game/config/PlayerConfig.h"

namespace bellhop::game {

void PlayerConfig::Init() {
    InfoMap = {};
    for (const AttributeInfo& info : Infos) {
        InfoMap.Set(info.Type, info);
    }
}

}  // namespace bellhop::game
