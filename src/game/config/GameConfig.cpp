/*
 * Rebuilds the lookup tables from the authored lists; the hotel, attribute and player tables point
 * at the lists' own records, so they hold only while those records stay in place.
 */
#include "game/config/GameConfig.h"

namespace bellhop::game {

void GameConfig::Init() {
    HotelConfigMap.Clear();
    AttributesMap.Clear();
    PlayersMap.Clear();
    for (const HotelConfig& hotel : _hotels) {
        HotelConfigMap.Set(hotel.SceneIndex, &hotel);
    }
    for (const AttributeConfig& attribute : _attributeConfigs) {
        AttributesMap.Set(attribute.Type, &attribute);
    }
    for (PlayerConfig& player : _playerConfigs) {
        player.Init();
        PlayersMap.Set(static_cast<int32_t>(player.Index), &player);
    }
}

}  // namespace bellhop::game
