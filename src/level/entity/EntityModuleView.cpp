/*
 * Fills four lists of place views once, on waking, and each list is cleared before its search.
 * They are empty until then, so the module must read them afterwards.
 */
#include "level/entity/EntityModuleView.h"

#include "level/entity/AreaView.h"
#include "level/entity/ElevatorView.h"
#include "level/staff/CleanerView.h"
#include "level/entity/RoomView.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void EntityModuleView::Awake() {
    _areaViews.clear();
    gameObject()->CollectInChildren(_areaViews, true);
    _elevatorViews.clear();
    gameObject()->CollectInChildren(_elevatorViews, true);
    _cleanerViews.clear();
    gameObject()->CollectInChildren(_cleanerViews, true);
    _roomViews.clear();
    gameObject()->CollectInChildren(_roomViews, true);
}

}  // namespace bellhop::level
