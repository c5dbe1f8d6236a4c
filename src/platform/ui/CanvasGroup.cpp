#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace bellhop::platform {

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object) {
    State state;
    for (const GameObject* node = object; node; node = node->parent()) {
        auto* group = node->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) {
            continue;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return state;
}

}  // namespace bellhop::platform
