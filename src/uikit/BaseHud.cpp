/*
 * Uses the scene object's active flag as the view's only visibility state.
 */
#include "uikit/BaseHud.h"

#include "platform/scene/GameObject.h"

namespace bellhop::ui {

void BaseHud::IsActive(bool active) {
    gameObject()->SetActive(active);
}

bool BaseHud::IsActive() const {
    return gameObject()->activeSelf();
}

}  // namespace bellhop::ui
