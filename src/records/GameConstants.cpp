/*
 * Maps a kind of place to its caption in the text table and tells whether the running build, and
 * the device under it, is a developer's; no state is kept here.
 */
#include "records/GameConstants.h"

#include <string>

#include "platform/content/Texts.h"
#include "platform/storage/Application.h"

namespace bellhop::game {

std::string_view GameConstants::GetName(level::EntityType type) {
    switch (type) {
        case level::EntityType::Reception:
            return platform::Texts::Get("places.reception");
        case level::EntityType::Room:
            return platform::Texts::Get("places.room");
        case level::EntityType::Cleaner:
            return platform::Texts::Get("places.cleaner");
        case level::EntityType::Area:
            return platform::Texts::Get("places.area");
        case level::EntityType::Elevator:
            return platform::Texts::Get("places.elevator");
        default:
            // None, WC, Utility, Loader and Soda end here, so a caller must expect an empty view.
            return {};
    }
}

bool GameConstants::IsDebugBuild() {
    return platform::Application::IsDevelopmentBuild();
}

bool GameConstants::IsDeveloperIPad() {
    // Outside a development build the device model isn't even asked for.
    return IsDebugBuild() && platform::Application::DeviceModel().starts_with("iPad");
}

}  // namespace bellhop::game
