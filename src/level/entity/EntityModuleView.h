#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::level {

class AreaView;
class RoomView;
class CleanerView;
class ElevatorView;

// The entity module's view, on the hotel's level view object. When it wakes
// it gathers, in hierarchy order, every place view of the kinds the module
// creates controllers for, found among its descendants (inactive ones too).
class EntityModuleView : public core::BehaviourComponent {
public:
    const std::vector<AreaView*>& AreaViews() const { return _areaViews; }
    const std::vector<RoomView*>& RoomViews() const { return _roomViews; }
    const std::vector<ElevatorView*>& ElevatorViews() const { return _elevatorViews; }
    const std::vector<CleanerView*>& CleanerViews() const { return _cleanerViews; }

protected:
    void Awake() override;

private:
    std::vector<AreaView*> _areaViews;
    std::vector<RoomView*> _roomViews;
    std::vector<ElevatorView*> _elevatorViews;
    std::vector<CleanerView*> _cleanerViews;
};

}  // namespace bellhop::level
