#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class GameObject;

// Fades, disables or lets clicks through a whole UI subtree. Groups multiply
// down the hierarchy: alpha multiplies, interactable and blocksRaycasts hold
// only where every group above allows them, unless a group ignores the
// groups above it.
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and its
    // ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject* object);
    // The groups that can act on an object, nearest first (one per object
    // up the hierarchy), and their combined effect: a widget keeps the list
    // while the hierarchy stays as it is.
    static void CollectChain(const GameObject* object, std::vector<const CanvasGroup*>& out);
    static State Resolve(const std::vector<const CanvasGroup*>& chain);
};

}  // namespace bellhop::platform
