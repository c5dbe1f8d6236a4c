#pragma once

#include "core/BehaviourComponent.h"

namespace bellhop::level {

// The entity module's view, on the hotel's level view object. When it wakes
// it gathers, in hierarchy order, every place view of the kinds the module
// creates controllers for, found among its descendants: AreaViews,
// RoomViews, CleanerViews, ToiletViews, the first UtilityView and the
// ElevatorViews. Each list joins this view together with its place's view
// class (areas, rooms, cleaners, toilet blocks, the utility room, the
// elevator), in that order.
class EntityModuleView : public core::BehaviourComponent {};

}  // namespace bellhop::level
