#include "platform/ui/CanvasGroup.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::platform {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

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
