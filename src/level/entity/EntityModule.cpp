/*
 * Creates the controllers of a hotel's areas, rooms, elevator and cleaners from their views, and
 * registers them with the game manager. The module owns the controllers, while the manager's lists
 * and map hold plain pointers to them, so Dispose has to empty those as well. Areas come first
 * because rooms add their rewards to an area's level entry and the elevator looks at its area's
 * purchase. On the way out, controllers are disposed and then handed to DeferredRelease instead of
 * being destroyed on the spot.
 */
#include "level/entity/EntityModule.h"

#include <string>
#include <utility>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Log.h"
#include "level/GameManager.h"
#include "level/HotelRules.h"
#include "level/LevelView.h"
#include "level/area/AreaController.h"
#include "level/area/AreaStates.h"
#include "level/elevator/ElevatorController.h"
#include "level/entity/AreaView.h"
#include "level/entity/ElevatorView.h"
#include "level/entity/RoomModel.h"
#include "level/room/RoomController.h"
#include "level/staff/CleanerController.h"
#include "platform/scene/GameObject.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

EntityModule::EntityModule(EntityModuleView* view) : Module<EntityModuleView>(view) {}

EntityModule::~EntityModule() = default;

void EntityModule::Initialize() {
    // The area, room, elevator and cleaner controllers join here, in that
    // order; each kind is owned by this module from creation to Dispose.
    CreateAreas();
    CreateRooms();
    CreateElevator();
    CreateCleaners();
}

void EntityModule::CreateCleaners() {
    for (CleanerView* view : _view->CleanerViews()) {
        _cleaners.push_back(std::make_unique<CleanerController>(view, *_context));
        _gameManager->Staff.push_back(_cleaners.back().get());
    }
}

void EntityModule::CreateAreas() {
    for (AreaView* view : _view->AreaViews()) {
        auto area = std::make_unique<AreaController>(view, *_context);
        const game::AreaConfig& config = *view->Config();
        // The first area in view order keeps a target level. If two areas both have target 3, the
        // second gets no level entry, no state and no place in _areas.
        if (!_gameManager->AreasMap.Add(config.TargetLvl, area.get())) {
            // The map holds one area per target level; the validator names
            // such content. This one stays out of play, as it would be lost.
            core::Log::Error("Error. Area " + std::to_string(config.Number) +
                             " has the target level " + std::to_string(config.TargetLvl) +
                             " of another area and is left out");
            area->Dispose();
            continue;
        }
        _levelView->AddLvl(config.Number);
        _areas.push_back(std::move(area));
    }
    // Only now: the states look the other areas up.
    for (const auto& [targetLvl, area] : _gameManager->AreasMap) {
        area->SwitchToState(std::make_unique<AreaInitializeState>());
    }
}

void EntityModule::CreateRooms() {
    for (RoomView* view : _view->RoomViews()) {
        auto room = std::make_unique<RoomController>(view, *_context);
        // The area's entry was made by AddLvl in CreateAreas, under the area's number.
        _levelView->AddReward(room->Model()->Area, room->GetTotalReward());
        _gameManager->Rooms.push_back(room.get());
        _gameManager->Entities.push_back(room.get());
        // Moved last, because room is null afterwards. The pointers registered above stay valid,
        // as only the ownership moves and not the object.
        _rooms.push_back(std::move(room));
    }
}

// A hotel has at most one elevator in play: with three views the first gets the controller and the
// objects of the other two are destroyed. Without views the manager's pointer is left untouched.
void EntityModule::CreateElevator() {
    const std::vector<ElevatorView*>& views = _view->ElevatorViews();
    if (views.empty()) {
        return;
    }
    _elevator = std::make_unique<ElevatorController>(views.front(), *_context);
    _gameManager->Elevator = _elevator.get();
    for (std::size_t i = 1; i < views.size(); ++i) {
        platform::GameObject::Destroy(views[i]->gameObject());
    }
}

void EntityModule::Dispose() {
    for (auto& area : _areas) {
        area->Dispose();
        core::DeferredRelease::Park(std::move(area));
    }
    // After the moves the vector holds only null pointers, so it is emptied before anything can
    // walk over it.
    _areas.clear();
    _gameManager->AreasMap.Clear();
    // Rooms are disposed here but released last, so their objects still exist while the cleaners
    // and the elevator are disposed and until Entities is cleared.
    for (const auto& room : _rooms) {
        room->Dispose();
    }
    _gameManager->Rooms.clear();
    for (auto& cleaner : _cleaners) {
        // Cleaners leave the staff list one by one, before they are disposed; Rooms and Entities
        // are cleared whole.
        _gameManager->RemoveStaff(cleaner.get());
        cleaner->Dispose();
        core::DeferredRelease::Park(std::move(cleaner));
    }
    _cleaners.clear();
    if (_elevator) {
        _elevator->Dispose();
        core::DeferredRelease::Park(std::move(_elevator));
    }
    _gameManager->Elevator = nullptr;
    _gameManager->Entities.clear();
    for (auto& room : _rooms) {
        core::DeferredRelease::Park(std::move(room));
    }
    _rooms.clear();
}

int32_t EntityModule::RoomProgressTotal(const RoomModel& room) {
    // GetLvlLength counts table entries, not upgrades: a table of 4 has levels 0 to 3, which is 3
    // upgrades.
    return static_cast<int32_t>(HotelRules::RoomProgressTotal(
        room.PurchaseProgressReward, room.UpdateProgressReward, room.GetLvlLength()));
}

}  // namespace bellhop::level
