/*
 * Gathers the hotel's buy spots from the game manager and works out, for each, what it costs next
 * and what holds it back. Collect stores plain pointers to places and spots owned elsewhere, so
 * the list has to be collected again when those objects go. Wait and Price read the live models on
 * each call, so their answers follow purchases without a new Collect. Wait takes its cash figure
 * from Price, which keeps the two in step.
 */
#include "level/guide/PlaceSpots.h"

#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/elevator/ElevatorController.h"
#include "level/entity/AreaView.h"
#include "level/entity/EntityModel.h"
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/staff/HiredStaff.h"
#include "level/toilet/ToiletController.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

void PlaceSpot::Collect(const GameManager& manager, std::vector<PlaceSpot>& out) {
    out.clear();
    // Drops an entry that lacks its place or its spot, so Wait and Price can use place without a
    // check.
    auto add = [&](Kind kind, EntityModel* place, ItemController* spot, bool isArea = false) {
        if (place && spot) {
            out.push_back(PlaceSpot{kind, place, spot, isArea});
        }
    };
    if (manager.Reception) {
        add(Kind::ByProgress, manager.Reception->Model(), manager.Reception->ItemBuyUpdate());
    }
    for (RoomController* room : manager.Rooms) {
        add(Kind::ByProgress, room->Model(), room->ItemBuyUpdate());
    }
    for (ToiletController* toilet : manager.Toilets) {
        add(Kind::ByProgress, toilet->Model(), toilet->ItemBuyUpdate());
    }
    for (HiredUnit* helper : manager.Staff) {
        add(Kind::ByProgress, &helper->HiredModel(), &helper->BuySpot());
    }
    for (const auto& [targetLvl, area] : manager.AreasMap) {
        add(Kind::ByLevel, area->Model(), area->ItemBuyUpdate(), true);
    }
    if (manager.Elevator) {
        add(Kind::ByLevel, manager.Elevator->Model(), manager.Elevator->BuyUpdateItem());
    }
}

// What is sold by level has no upgrades, so once bought it costs 0, just as a maxed place does.
int64_t PlaceSpot::Price() const {
    if (!place->IsPurchased) {
        return place->PricePurchase;
    }
    return place->IsMaxed || kind == Kind::ByLevel ? 0 : place->PriceUpdate;
}

SpotWait PlaceSpot::Wait(const GameManager& manager) const {
    const game::GameModel& saved = *manager.Model();
    const int32_t lvl = saved.LoadLvl();
    // Checked before everything else: with nothing left to sell, the price is 0 and the checks
    // below could end in None, as if the player could pay here.
    if (place->IsPurchased && (kind == Kind::ByLevel || place->IsMaxed)) {
        return {WaitReason::Maxed, 0, 0};
    }
    if (kind == Kind::ByLevel) {
        if (lvl < place->TargetPurchaseValue) {
            return {WaitReason::Level, place->TargetPurchaseValue, lvl};
        }
    } else {
        // A place inside an area that is not bought yet: the area comes
        // first, and before it the level the area waits for.
        const AreaController* area = nullptr;
        // Matched by the area's configured number, not by the map's key, which is a level. If no
        // area has the place's number, the area check is skipped and progress decides.
        for (const auto& [targetLvl, candidate] : manager.AreasMap) {
            if (candidate->View()->Config()->Number == place->Area) {
                area = candidate;
                break;
            }
        }
        if (area && !area->Model()->IsPurchased) {
            const int32_t areaLvl = area->Model()->TargetPurchaseValue;
            // With an unbought area that waits for level 5 and a hotel at level 3, its rooms
            // report Level 5. From level 5 on they report the area's number until it is bought.
            if (lvl < areaLvl) {
                return {WaitReason::Level, areaLvl, lvl};
            }
            return {WaitReason::Area, area->View()->Config()->Number, 0};
        }
    }
    if (kind == Kind::ByProgress) {
        const int32_t progress = saved.LoadProgress();
        // One spot serves both sales, so the target switches from the purchase's to the next
        // upgrade's once the place is bought.
        const int32_t target =
            place->IsPurchased ? place->TargetUpdateProgress : place->TargetPurchaseValue;
        if (progress < target) {
            return {WaitReason::Progress, target, progress};
        }
    }
    const int64_t price = Price();
    // A balance equal to the price is enough. Price and balance go out together so that Missing
    // can subtract them.
    if (saved.Cash < price) {
        return {WaitReason::Cash, price, saved.Cash};
    }
    return {};
}

}  // namespace bellhop::level
