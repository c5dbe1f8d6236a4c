#pragma once

#include <string_view>

#include "platform/Object.h"
#include "platform/content/Prefab.h"

namespace bellhop::game {

// Loads the template objects of the players screen from the content's
// templates folder: the character preview camera and the two slot objects.
class ResourcesManager : public platform::Object, public platform::IDisposable {
public:
    static constexpr std::string_view kRawCameraTemplatePath = "prefabs/templates/RawCamera";
    static constexpr std::string_view kPlayerSlotPath = "prefabs/templates/PlayerSlot";
    static constexpr std::string_view kAttributeSlotPath = "prefabs/templates/AttributeSlot";

    // The template, or an empty handle when the content has none.
    platform::Prefab LoadRawCameraTemplate();
    platform::Prefab LoadPlayerSlot();
    platform::Prefab LoadAttributeSlot();
    // Lets go of the template and asks the platform to unload it.
    void ReleaseAsset(platform::Prefab& asset);

    void Dispose() override {}
};

}  // namespace bellhop::game
