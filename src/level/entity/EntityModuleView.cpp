#include "level/entity/EntityModuleView.h"

#include "level/entity/AreaView.h"
#include "level/entity/RoomView.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void EntityModuleView::Awake() {
    _areaViews = gameObject()->GetComponentsInChildren<AreaView>(true);
    _roomViews = gameObject()->GetComponentsInChildren<RoomView>(true);
}

}  // namespace bellhop::level
