#include "level/unit/PlayerView.h"

#include "core/TypeName.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void PlayerView::Describe(platform::TypeBuilder<PlayerView>& t) {
    t.Base<UnitStaffView>();
    t.Field("_aimTransform", &PlayerView::_aimTransform);
}

glm::vec3 PlayerView::AimPosition() const {
    return (_aimTransform ? _aimTransform : transform())->position();
}

void PlayerView::CurrentState(const std::type_info* type) {
    if (!type) {
        _currentState.clear();
        return;
    }
    const std::string name = core::TypeName::Of(*type);
    const size_t separator = name.rfind("::");
    _currentState = separator == std::string::npos ? name : name.substr(separator + 2);
}

void PlayerView::OnModelChanged(PlayerModel* model) {
    (void)model;
}

}  // namespace bellhop::level
