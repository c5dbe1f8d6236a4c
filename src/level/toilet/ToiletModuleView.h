#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::level {

class ToiletView;

// The toilet module's view, on the hotel's level view object: every toilet
// block view among its descendants (inactive ones too), in hierarchy order,
// gathered when it wakes.
class ToiletModuleView : public core::BehaviourComponent {
public:
    const std::vector<ToiletView*>& ToiletViews() const { return _toiletViews; }

protected:
    void Awake() override;

private:
    std::vector<ToiletView*> _toiletViews;
};

}  // namespace bellhop::level
