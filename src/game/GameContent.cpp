#include "game/GameContent.h"

#include "game/GameStartBehaviour.h"
#include "game/config/AreaConfig.h"
#include "game/config/AttributeConfig.h"
#include "game/config/AttributeInfo.h"
#include "game/config/CleanerConfig.h"
#include "game/config/CleanerLvlConfig.h"
#include "game/config/ElevatorConfig.h"
#include "game/config/FreeConditionConfig.h"
#include "game/config/GameConfig.h"
#include "game/config/GameLoginConditionConfig.h"
#include "game/config/HotelConfig.h"
#include "game/config/HotelPurchaseConditionConfig.h"
#include "game/config/LoaderConfig.h"
#include "game/config/LoaderLvlConfig.h"
#include "game/config/PlayerConfig.h"
#include "game/config/ReceptionConfig.h"
#include "game/config/ReceptionLvlConfig.h"
#include "game/config/RoomConfig.h"
#include "game/config/RoomLvlConfig.h"
#include "game/config/ShopProductConfig.h"
#include "game/config/ShopProductWithScenarioConfig.h"
#include "game/config/ToiletConfig.h"
#include "game/config/UtilityConfig.h"
#include "game/config/WatchAdsConditionConfig.h"
#include "platform/content/ContentRegistry.h"

namespace bellhop::game {

void RegisterGameRecords(platform::ContentRegistry& registry) {
    registry.RegisterRecord<GameConfig>("GameConfig");
    registry.RegisterRecord<HotelConfig>("HotelConfig");
    registry.RegisterRecord<AttributeConfig>("AttributeConfig");
    registry.RegisterRecord<AttributeInfo>("AttributeInfo");
    registry.RegisterRecord<PlayerConfig>("PlayerConfig");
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

void RegisterGameComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GameStartBehaviour>("GameStartBehaviour");
}

}  // namespace bellhop::game
