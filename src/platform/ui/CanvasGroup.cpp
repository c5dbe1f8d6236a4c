/*
 * Works out how faded and how responsive an object is from the groups on it and its ancestors. One
 * step climbs the parents and lists their groups, the other folds such a list into a single state.
 */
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

void CanvasGroup::CollectChain(const GameObject* object, std::vector<const CanvasGroup*>& out) {
    out.clear();
    for (const GameObject* node = object; node; node = node->parent()) {
        // Disabled groups are listed too, since Resolve tests enabled() on each call; toggling one
        // needs no new list.
        if (auto* group = node->GetComponent<CanvasGroup>()) {
            out.push_back(group);
        }
    }
}

CanvasGroup::State CanvasGroup::Resolve(const std::vector<const CanvasGroup*>& chain) {
    State state;
    for (const CanvasGroup* group : chain) {
        if (!group->enabled()) {
            continue;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Tested after the group's own values are applied, so only the groups above it are cut
        // off.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return state;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object) {
    std::vector<const CanvasGroup*> chain;
    CollectChain(object, chain);
    return Resolve(chain);
}

}  // namespace bellhop::platform
