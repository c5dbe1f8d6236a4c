/*
 * Shows or hides a view through its object's own active flag, telling the observer only when that
 * flag changes.
 */
#include "uikit/BaseHud.h"

#include "platform/scene/GameObject.h"

namespace bellhop::ui {

void BaseHud::IsActive(bool active) {
    const bool was = gameObject()->activeSelf();
    gameObject()->SetActive(active);
    if (was != active && _shownObserver) {
        _shownObserver(*this, active);
    }
}

bool BaseHud::IsActive() const {
    return gameObject()->activeSelf();
}

}  // namespace bellhop::ui
