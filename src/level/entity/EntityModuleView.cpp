#include "level/entity/EntityModuleView.h"

#include "level/entity/AreaView.h"
#include "level/entity/ElevatorView.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void EntityModuleView::Awake() {
    _areaViews.clear();
    gameObject()->CollectInChildren(_areaViews, true);
    _elevatorViews.clear();
    gameObject()->CollectInChildren(_elevatorViews, true);
}

}  // namespace bellhop::level
