/*
 * Passes the world of the owning object's scene to the bridge on every update; without a scene,
 * nothing is delivered.
 */
#include "platform/bridge/BridgeDispatcher.h"

#include "platform/bridge/AndroidBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform {

void BridgeDispatcher::Update() {
    if (Scene* scene = gameObject()->scene()) {
        AndroidBridge::Deliver(scene->world());
    }
}

}  // namespace bellhop::platform
