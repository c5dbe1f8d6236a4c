/*
 * Sets the flag before calling the hook, so a repeated or re-entrant call returns early.
 */
#include "core/BehaviourComponent.h"

namespace bellhop::core {

void BehaviourComponent::OnDestroy() {
    if (_released) {
        return;
    }
    _released = true;
    OnReleaseResources();
}

}  // namespace bellhop::core
