#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::level {

class AreaView;
class RoomView;

// The entity module's view, on the hotel's level view object. When it wakes
// it gathers, in hierarchy order, every place view of the kinds the module
// creates controllers for, found among its descendants, inactive ones too:
// AreaViews and RoomViews. Staff, the utility room and the elevator join the
// same way with their places.
class EntityModuleView : public core::BehaviourComponent {
public:
    const std::vector<AreaView*>& AreaViews() const { return _areaViews; }
    const std::vector<RoomView*>& RoomViews() const { return _roomViews; }

protected:
    void Awake() override;

private:
    std::vector<AreaView*> _areaViews;
    std::vector<RoomView*> _roomViews;
};

}  // namespace bellhop::level
