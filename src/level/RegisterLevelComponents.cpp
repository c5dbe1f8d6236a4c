/*
 * Pairs the component classes of a hotel scene with the names the content registry knows them by.
 * One function makes one templated call per class, giving the C++ type as the template argument
 * and the name as a string, and keeps no state of its own. The view headers and the full registry
 * class are included here, while the function's own header only forward-declares the registry, so
 * a caller does not pull in the views through it.
 */
#include "level/RegisterLevelComponents.h"

#include "level/LevelView.h"
#include "level/cash/CashModuleView.h"
#include "level/cash/CashPileView.h"
#include "level/cash/CashView.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionInsideView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/ElevatorView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityModuleView.h"
#include "level/staff/CleanerView.h"
#include "level/staff/LoaderView.h"
#include "level/utility/UtilityModuleView.h"
#include "level/utility/UtilityView.h"
#include "level/entity/EntityView.h"
#include "level/entity/EntityWithHudView.h"
#include "level/entity/HealthBarView.h"
#include "level/entity/HotelWallView.h"
#include "level/entity/PlaceView.h"
#include "level/entity/PlaceWithCashPileView.h"
#include "level/entity/PlaceWithItemsAimView.h"
#include "level/entity/PlaceWithItemsFillBarView.h"
#include "level/entity/PlaceWithItemsReusableView.h"
#include "level/entity/PlaceWithWallsView.h"
#include "level/entity/RoomView.h"
#include "level/guide/GuideView.h"
#include "level/item/ItemAimView.h"
#include "level/item/ItemFillBarView.h"
#include "level/item/ItemReusableView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemUtilityView.h"
#include "level/item/ItemView.h"
#include "level/line/RouteView.h"
#include "level/reception/ReceptionModuleView.h"
#include "level/reception/ReceptionView.h"
#include "level/toilet/ToiletModuleView.h"
#include "level/toilet/ToiletView.h"
#include "platform/content/ContentRegistry.h"
#include "uikit/FillBarView.h"

namespace bellhop::level {

// The registry is borrowed for the length of the call. A new component type takes two edits in
// this file: the include of its header and a call below.
void RegisterLevelComponents(platform::ContentRegistry& registry) {
    // The string is written by hand and the compiler does not compare it with the type. Renaming a
    // class therefore leaves its registered name as it was, and both have to be considered
    // together.
    registry.RegisterComponent<ItemView>("ItemView");
    registry.RegisterComponent<ItemFillBarView>("ItemFillBarView");
    registry.RegisterComponent<ItemReusableView>("ItemReusableView");
    registry.RegisterComponent<ItemAimView>("ItemAimView");
    registry.RegisterComponent<ItemToiletCabineView>("ItemToiletCabineView");
    registry.RegisterComponent<ItemUtilityView>("ItemUtilityView");
    // This type comes from the ui namespace, but its string carries no namespace. The names below
    // form one flat set in which no two are alike.
    registry.RegisterComponent<ui::FillBarView>("FillBarView");

    registry.RegisterComponent<ConstructionItemView>("ConstructionItemView");
    registry.RegisterComponent<ConstructionInsideView>("ConstructionInsideView");
    // The area states get these walls from AreaView and ask each one which area it faces.
    registry.RegisterComponent<HotelWallView>("HotelWallView");
    registry.RegisterComponent<AreaView>("AreaView");
    registry.RegisterComponent<RoomView>("RoomView");
    registry.RegisterComponent<ElevatorView>("ElevatorView");

    registry.RegisterComponent<EntityView>("EntityView");
    registry.RegisterComponent<EntityWithHudView>("EntityWithHudView");
    registry.RegisterComponent<PlaceView>("PlaceView");
    registry.RegisterComponent<PlaceWithWallsView>("PlaceWithWallsView");
    registry.RegisterComponent<PlaceWithCashPileView>("PlaceWithCashPileView");
    registry.RegisterComponent<PlaceWithItemsAimView>("PlaceWithItemsAimView");
    registry.RegisterComponent<PlaceWithItemsReusableView>("PlaceWithItemsReusableView");
    registry.RegisterComponent<PlaceWithItemsFillBarView>("PlaceWithItemsFillBarView");
    // An area's view may have none of these; the area states test for null before using it.
    registry.RegisterComponent<EntityHudView>("EntityHudView");
    registry.RegisterComponent<HealthBarView>("HealthBarView");

    // A CashController drives one CashView through its flights.
    registry.RegisterComponent<CashView>("CashView");
    registry.RegisterComponent<CashPileView>("CashPileView");
    registry.RegisterComponent<CashModuleView>("CashModuleView");

    registry.RegisterComponent<LevelView>("LevelView");
    registry.RegisterComponent<GuideView>("GuideView");
    registry.RegisterComponent<EntityModuleView>("EntityModuleView");
    registry.RegisterComponent<LoaderView>("LoaderView");
    registry.RegisterComponent<CleanerView>("CleanerView");
    registry.RegisterComponent<UtilityView>("UtilityView");
    registry.RegisterComponent<UtilityModuleView>("UtilityModuleView");
    registry.RegisterComponent<RouteView>("RouteView");
    registry.RegisterComponent<ReceptionView>("ReceptionView");
    registry.RegisterComponent<ReceptionModuleView>("ReceptionModuleView");
    registry.RegisterComponent<ToiletView>("ToiletView");
    registry.RegisterComponent<ToiletModuleView>("ToiletModuleView");
}

}  // namespace bellhop::level
