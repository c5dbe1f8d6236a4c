#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "records/config/AttributeConfig.h"
#include "records/config/AttributeType.h"
#include "records/config/HotelConfig.h"
#include "records/config/PlayerConfig.h"
#include "utilities/OrderedMap.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// The root of the game's configuration: every balance value that is not a
// place's own, the characters, their attributes and the hotels. Loaded once
// at start-up and read everywhere; nothing writes it at run time.
class GameConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<GameConfig>& t);

    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;
    // The maps point into the lists, whose elements stay where they are when
    // the lists are moved.
    GameConfig(GameConfig&&) = default;
    GameConfig& operator=(GameConfig&&) = default;
    ~GameConfig() override = default;

    // The resource path of the root record.
    static constexpr const char* kResourcePath = "GameConfig";

    // Reads the root record from its resource into a new object and builds
    // its maps. A missing or broken resource throws ContentError naming the
    // file: the game cannot start without its configuration.
    static std::unique_ptr<GameConfig> Load();

    // Builds HotelConfigMap, AttributesMap and PlayersMap (initialising each
    // character first) from the lists; a later entry with the same key
    // replaces an earlier one. Building again starts from empty maps.
    void Init();

    // Cash and hotel scene index of a fresh saved game.
    int32_t DefaultCash = 0;
    int32_t DefaultHotel = 0;
    // Radii of the interaction spots.
    float CashPileRadius = 1.0f;
    float ReceptionItemRadius = 0.75f;
    float BuyUpdateRadius = 1.0f;
    float RoomItemRadius = 0.75f;
    float ToiletItemRadius = 0.5f;
    // Seconds a delivered toilet-paper roll flies.
    float ToiletPaperFlyTime = 0.3f;
    // Visits a toilet serves before it needs paper again.
    int32_t ToiletVisitsCountMax = 0;
    float UtilityItemRadius = 0.5f;
    // Supplies the player can carry at once.
    int32_t PlayerInventoriesMax = 3;
    float ElevatorItemRadius = 1.0f;
    // Radius within which the player looks for the closest place.
    float EntityRadius = 3.0f;

    // Units.
    float CustomerRotationSpeed = 10.0f;
    float CustomerWalkSpeed = 3.0f;

    // Built by Init. Hotels by SceneIndex (in the order first listed),
    // attributes by type, characters by index.
    utilities::OrderedMap<int32_t, const HotelConfig*> HotelConfigMap;
    utilities::OrderedMap<AttributeType, const AttributeConfig*> AttributesMap;
    utilities::OrderedMap<int32_t, const PlayerConfig*> PlayersMap;

    // Splash screen: seconds it is shown.
    float SplashScreenDuration = 1.0f;

    // Players, attributes and hotels as authored.
    std::vector<PlayerConfig> _playerConfigs;
    std::vector<AttributeConfig> _attributeConfigs;
    std::vector<HotelConfig> _hotels;

    // Shop: hours after which a product's cooldown schedule restarts, and
    // the cooldown of a product without a schedule.
    int32_t AllScenariosDurationHrs = 0;
    int32_t NoScenarioDurationMinutes = 0;
};

}  // namespace bellhop::game
