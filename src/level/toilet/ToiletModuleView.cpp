/*
 * Gathers the block views by searching the children once, on waking; true includes inactive ones.
 */
#include "level/toilet/ToiletModuleView.h"

#include "level/toilet/ToiletView.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void ToiletModuleView::Awake() {
    _toiletViews = gameObject()->GetComponentsInChildren<ToiletView>(true);
}

}  // namespace bellhop::level
