/*
 * Answers small questions about captions and the build, without keeping any state. The captions
 * are fixed text, while the build tests ask Application on each call.
 */
#include "records/GameConstants.h"

#include <string>

#include "platform/storage/Application.h"

namespace bellhop::game {

std::string_view GameConstants::GetName(level::EntityType type) {
    switch (type) {
        case level::EntityType::Reception:
            return "接待处";
        case level::EntityType::Room:
            return "房间";
        case level::EntityType::Cleaner:
            return "清洁工";
        case level::EntityType::Area:
            return "空间";
        case level::EntityType::Elevator:
            return "电梯";
        default:
            // Reached by None, WC, Utility, Loader and Soda; callers must expect an empty view.
            return {};
    }
}

bool GameConstants::IsDebugBuild() {
    return platform::Application::IsDevelopmentBuild();
}

bool GameConstants::IsDeveloperIPad() {
    // The device model is asked for only in a development build, since && stops at the first
    // false.
    return IsDebugBuild() && platform::Application::DeviceModel().starts_with("iPad");
}

}  // namespace bellhop::game
