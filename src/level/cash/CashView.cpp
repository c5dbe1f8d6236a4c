/*
 * Describes the pack's trail object and rotation node as fields and switches the trail; a pack
 * without a trail object ignores both calls.
 */
#include "level/cash/CashView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void CashView::Describe(platform::TypeBuilder<CashView>& t) {
    t.Field("_goTrail", &CashView::_goTrail);
    t.Field("_rotationNode", &CashView::_rotationNode);
}

void CashView::ShowTrail() {
    if (_goTrail) {
        _goTrail->SetActive(true);
    }
}

void CashView::HideTrail() {
    if (_goTrail) {
        _goTrail->SetActive(false);
    }
}

}  // namespace bellhop::level
