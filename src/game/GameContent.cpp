/*
 * Ties the string names used in content files to C++ types by filling a registry the caller passes
 * in. One function covers the configuration records and the other the component that starts the
 * game; neither calls the other, so a caller that needs both kinds must run both. Nothing is kept
 * here between calls.
 */
#include "game/GameContent.h"

#include "game/GameStartBehaviour.h"
#include "platform/content/ContentRegistry.h"
#include "records/config/AreaConfig.h"
#include "records/config/AttributeConfig.h"
#include "records/config/AttributeInfo.h"
#include "records/config/CleanerConfig.h"
#include "records/config/CleanerLvlConfig.h"
#include "records/config/ElevatorConfig.h"
#include "records/config/FreeConditionConfig.h"
#include "records/config/GameConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/LoaderConfig.h"
#include "records/config/LoaderLvlConfig.h"
#include "records/config/PlayerConfig.h"
#include "records/config/ReceptionConfig.h"
#include "records/config/ReceptionLvlConfig.h"
#include "records/config/RoomConfig.h"
#include "records/config/RoomLvlConfig.h"
#include "records/config/ShopProductConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "records/config/ToiletConfig.h"
#include "records/config/UtilityConfig.h"
#include "records/config/WatchAdsConditionConfig.h"

namespace bellhop::game {

// The type is a template argument and its name a separate string literal, so the compiler does not
// check that the two agree. Renaming a class leaves the name used by content files unchanged,
// while editing the literal changes the name those files must use. A new record type needs its own
// line here to be registered by this function.
void RegisterGameRecords(platform::ContentRegistry& registry) {
    registry.RegisterRecord<GameConfig>("GameConfig");
    registry.RegisterRecord<HotelConfig>("HotelConfig");
    registry.RegisterRecord<AttributeConfig>("AttributeConfig");
    registry.RegisterRecord<AttributeInfo>("AttributeInfo");
    registry.RegisterRecord<PlayerConfig>("PlayerConfig");
    // The four condition types are registered one by one under their own names, so content can
    // name the exact variant.
    registry.RegisterRecord<FreeConditionConfig>("FreeConditionConfig");
    registry.RegisterRecord<HotelPurchaseConditionConfig>("HotelPurchaseConditionConfig");
    registry.RegisterRecord<GameLoginConditionConfig>("GameLoginConditionConfig");
    registry.RegisterRecord<WatchAdsConditionConfig>("WatchAdsConditionConfig");
    registry.RegisterRecord<RoomConfig>("RoomConfig");
    registry.RegisterRecord<RoomLvlConfig>("RoomLvlConfig");
    registry.RegisterRecord<ToiletConfig>("ToiletConfig");
    registry.RegisterRecord<CleanerConfig>("CleanerConfig");
    registry.RegisterRecord<CleanerLvlConfig>("CleanerLvlConfig");
    registry.RegisterRecord<LoaderConfig>("LoaderConfig");
    registry.RegisterRecord<LoaderLvlConfig>("LoaderLvlConfig");
    registry.RegisterRecord<ReceptionConfig>("ReceptionConfig");
    registry.RegisterRecord<ReceptionLvlConfig>("ReceptionLvlConfig");
    registry.RegisterRecord<AreaConfig>("AreaConfig");
    registry.RegisterRecord<ElevatorConfig>("ElevatorConfig");
    registry.RegisterRecord<UtilityConfig>("UtilityConfig");
    registry.RegisterRecord<ShopProductConfig>("ShopProductConfig");
    registry.RegisterRecord<ShopProductWithScenarioConfig>("ShopProductWithScenarioConfig");
}

// Kept apart from the records because a component goes through RegisterComponent, not
// RegisterRecord.
void RegisterGameComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GameStartBehaviour>("GameStartBehaviour");
}

}  // namespace bellhop::game
