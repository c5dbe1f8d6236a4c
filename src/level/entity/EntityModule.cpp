#include "level/entity/EntityModule.h"

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "level/GameManager.h"
#include "level/HotelRules.h"
#include "level/LevelView.h"
#include "level/area/AreaController.h"
#include "level/entity/AreaView.h"
#include "level/entity/RoomModel.h"
#include "level/room/RoomController.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

EntityModule::EntityModule(EntityModuleView* view) : Module<EntityModuleView>(view) {}

EntityModule::~EntityModule() = default;

void EntityModule::Initialize() {
    for (AreaView* view : _view->AreaViews()) {
        auto area = std::make_unique<AreaController>(view, *_gameManager->Model());
        _gameManager->AreasMap.Set(view->Config()->TargetLvl, area.get());
        _levelView->AddLvl(view->Config()->Number);
        _areas.push_back(std::move(area));
    }
    for (RoomView* view : _view->RoomViews()) {
        auto room = std::make_unique<RoomController>(view, *_context);
        _levelView->AddReward(room->Model()->Area, room->GetTotalReward());
        _gameManager->Rooms.push_back(room.get());
        _gameManager->Entities.push_back(room.get());
        _rooms.push_back(std::move(room));
    }
    // The elevator and the cleaners join here with their places.
}

void EntityModule::Dispose() {
    for (const auto& area : _areas) {
        area->Dispose();
    }
    _gameManager->AreasMap.Clear();
    for (const auto& room : _rooms) {
        room->Dispose();
    }
    _gameManager->Rooms.clear();
    _gameManager->Elevator = nullptr;
    _gameManager->Entities.clear();
    for (auto& area : _areas) {
        core::DeferredRelease::Park(std::move(area));
    }
    for (auto& room : _rooms) {
        core::DeferredRelease::Park(std::move(room));
    }
    _areas.clear();
    _rooms.clear();
}

int32_t EntityModule::RoomProgressTotal(const RoomModel& room) {
    return static_cast<int32_t>(HotelRules::RoomProgressTotal(
        room.PurchaseProgressReward, room.UpdateProgressReward, room.GetLvlLength()));
}

}  // namespace bellhop::level
