/*
 * Loads the root configuration record and indexes its lists for lookup. Load finds and parses the
 * file, checks the record's type, fills a new object through the fields registered in Describe,
 * then calls Init. Init builds maps of pointers into the object's own lists, so it has to run
 * after the lists are filled and again whenever their elements are replaced or reallocated.
 */
#include "records/config/GameConfig.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/BellhopError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeInfo.h"

namespace bellhop::game {

// The three lookup maps are not registered, since Init derives them from the lists.
void GameConfig::Describe(platform::TypeBuilder<GameConfig>& t) {
    t.Field("DefaultCash", &GameConfig::DefaultCash);
    t.Field("DefaultHotel", &GameConfig::DefaultHotel);
    t.Field("CashPileRadius", &GameConfig::CashPileRadius);
    t.Field("ReceptionItemRadius", &GameConfig::ReceptionItemRadius);
    t.Field("BuyUpdateRadius", &GameConfig::BuyUpdateRadius);
    t.Field("RoomItemRadius", &GameConfig::RoomItemRadius);
    t.Field("ToiletItemRadius", &GameConfig::ToiletItemRadius);
    t.Field("ToiletPaperFlyTime", &GameConfig::ToiletPaperFlyTime);
    t.Field("ToiletVisitsCountMax", &GameConfig::ToiletVisitsCountMax);
    t.Field("UtilityItemRadius", &GameConfig::UtilityItemRadius);
    t.Field("PlayerInventoriesMax", &GameConfig::PlayerInventoriesMax);
    t.Field("ElevatorItemRadius", &GameConfig::ElevatorItemRadius);
    t.Field("EntityRadius", &GameConfig::EntityRadius);
    t.Field("CustomerRotationSpeed", &GameConfig::CustomerRotationSpeed);
    t.Field("CustomerWalkSpeed", &GameConfig::CustomerWalkSpeed);
    t.Field("SplashScreenDuration", &GameConfig::SplashScreenDuration);
    t.Field("_playerConfigs", &GameConfig::_playerConfigs);
    t.Field("_attributeConfigs", &GameConfig::_attributeConfigs);
    t.Field("_hotels", &GameConfig::_hotels);
    t.Field("AllScenariosDurationHrs", &GameConfig::AllScenariosDurationHrs);
    t.Field("NoScenarioDurationMinutes", &GameConfig::NoScenarioDurationMinutes);
}

std::unique_ptr<GameConfig> GameConfig::Load() {
    using platform::Resources;
    const std::string display = Resources::DisplayName(kResourcePath, ".json");
    const std::filesystem::path file = Resources::FileOf(kResourcePath, ".json");
    // Checked before parsing so that a missing file gets its own message; a directory at that path
    // is rejected too.
    if (!std::filesystem::is_regular_file(file)) {
        throw platform::ContentError("no record " + std::string(kResourcePath) + " (" + display +
                                     " does not exist): the game cannot start without its "
                                     "configuration");
    }
    const platform::ContentRegistry& registry = Resources::Registry();
    const platform::Json document = Resources::ParseFile(file, display);
    const platform::TypeInfo& type =
        platform::ContentLoader::RecordType(document, display, registry);
    // ReadRecord below writes into a GameConfig, so the record must be exactly that type; a
    // derived type would fail this comparison as well.
    if (type.type() != typeid(GameConfig)) {
        throw platform::ContentError(display + ": the record is a " + type.cppName() +
                                     ", not a GameConfig");
    }
    // A copy of its own, not the shared cached record: Init builds the maps
    // into it.
    auto config = std::make_unique<GameConfig>();
    platform::ContentLoader::ReadRecord(document, config.get(), type, display, registry);
    // Must follow ReadRecord: on the still empty lists it would build empty maps.
    config->Init();
    return config;
}

void GameConfig::Init() {
    HotelConfigMap.Clear();
    AttributesMap.Clear();
    PlayersMap.Clear();
    // Iterating by reference matters, because the map keeps the address; a by-value loop variable
    // would leave dangling pointers.
    for (const HotelConfig& hotel : _hotels) {
        HotelConfigMap.Set(hotel.SceneIndex, &hotel);
    }
    for (const AttributeConfig& attribute : _attributeConfigs) {
        AttributesMap.Set(attribute.Type, &attribute);
    }
    // Not const, because each character's Init fills its own InfoMap before the map exposes it as
    // const.
    for (PlayerConfig& player : _playerConfigs) {
        player.Init();
        // The enum becomes a plain integer key, so Player3 is found under 3.
        PlayersMap.Set(static_cast<int32_t>(player.Index), &player);
    }
}

}  // namespace bellhop::game
