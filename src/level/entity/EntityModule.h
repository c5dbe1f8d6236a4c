#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "level/entity/EntityModuleView.h"

namespace bellhop::level {

class AreaController;
class CleanerController;
class ElevatorController;
class RoomController;
class RoomModel;

// The level module that creates the hotel's areas, rooms, elevator and
// cleaners when play starts, registers them with the game manager, builds
// the level table's area levels and room shares, and disposes them when play
// ends.
class EntityModule : public Module<EntityModuleView> {
public:
    explicit EntityModule(EntityModuleView* view);
    ~EntityModule() override;

    // In this order: areas (controller per area view, entered in the area
    // map under its target level, a level of the table per area number, then
    // every area switched to its first state in map order); rooms
    // (controller per room view, its share added to its area's level,
    // listed in Rooms and Entities); the first elevator view's controller
    // (further elevator views are removed from the scene); a controller per
    // cleaner view.
    void Initialize() override;
    // In this order: areas disposed and the area map emptied; rooms disposed
    // and Rooms emptied; cleaners disposed; the elevator disposed; Entities
    // emptied.
    void Dispose() override;

    // What a room adds to its area's level: its purchase reward plus one
    // upgrade reward per level above level 0.
    static int32_t RoomProgressTotal(const RoomModel& room);

    const std::vector<std::unique_ptr<RoomController>>& Rooms() const { return _rooms; }

private:
    void CreateAreas();
    void CreateRooms();
    void CreateElevator();
    void CreateCleaners();

    std::vector<std::unique_ptr<AreaController>> _areas;
    std::unique_ptr<ElevatorController> _elevator;
    std::vector<std::unique_ptr<CleanerController>> _cleaners;
    std::vector<std::unique_ptr<RoomController>> _rooms;

    core::Context* _context = nullptr;
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;

public:
    const std::vector<std::unique_ptr<CleanerController>>& Cleaners() const { return _cleaners; }

private:
    BELLHOP_INJECT(EntityModule, Module<EntityModuleView>, &EntityModule::_context,
                   &EntityModule::_gameManager, &EntityModule::_levelView)
};

}  // namespace bellhop::level
