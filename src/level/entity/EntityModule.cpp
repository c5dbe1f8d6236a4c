#include "level/entity/EntityModule.h"

#include "core/Context.h"
#include "level/GameManager.h"
#include "level/HotelRules.h"
#include "level/LevelView.h"
#include "level/entity/RoomModel.h"

namespace bellhop::level {

EntityModule::EntityModule(EntityModuleView* view) : Module<EntityModuleView>(view) {}

void EntityModule::Initialize() {
    // The area, room, elevator and cleaner controllers join here, in that
    // order, as their place kinds are added to the game; each kind is owned
    // by this module from creation to Dispose.
}

void EntityModule::Dispose() {
    _gameManager->AreasMap.Clear();
    _gameManager->Rooms.clear();
    _gameManager->Elevator = nullptr;
    _gameManager->Entities.clear();
}

int32_t EntityModule::RoomProgressTotal(const RoomModel& room) {
    return static_cast<int32_t>(HotelRules::RoomProgressTotal(
        room.PurchaseProgressReward, room.UpdateProgressReward, room.GetLvlLength()));
}

}  // namespace bellhop::level
