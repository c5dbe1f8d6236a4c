/*
 * Climbs from a component's object to its topmost parent and hands that to the world to keep.
 */
#include "ads/KeepAcrossScenes.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::ads {

void KeepAcrossScenes(platform::Component& component) {
    platform::GameObject* root = component.gameObject();
    while (root->parent()) {
        root = root->parent();
    }
    // An object in no scene has no world to ask and stays as it is.
    if (platform::Scene* scene = root->scene()) {
        scene->world().DontDestroyOnLoad(root);
    }
}

}  // namespace bellhop::ads
