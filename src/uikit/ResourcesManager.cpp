/*
 * Turns three fixed paths into prefab handles and keeps none of them, so callers hold each handle
 * and can give it back through ReleaseAsset.
 */
#include "uikit/ResourcesManager.h"

#include <string>

#include "platform/content/Resources.h"

namespace bellhop::game {

platform::Prefab ResourcesManager::LoadRawCameraTemplate() {
    return platform::Resources::LoadPrefab(kRawCameraTemplatePath);
}

platform::Prefab ResourcesManager::LoadPlayerSlot() {
    return platform::Resources::LoadPrefab(kPlayerSlotPath);
}

platform::Prefab ResourcesManager::LoadAttributeSlot() {
    return platform::Resources::LoadPrefab(kAttributeSlotPath);
}

void ResourcesManager::ReleaseAsset(platform::Prefab& asset) {
    if (!asset) {
        return;
    }
    // Copied before the handle is emptied, as Unload needs the path afterwards.
    const std::string path = asset.path();
    asset = platform::Prefab();
    platform::Resources::Unload(path);
}

}  // namespace bellhop::game
