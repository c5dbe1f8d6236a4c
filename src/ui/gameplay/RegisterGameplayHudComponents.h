#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::ui {

// Makes the gameplay overlay and the level-up pop-up loadable from scenes:
// GamePlayHudView and LevelUpHudView.
void RegisterGameplayHudComponents(platform::ContentRegistry& registry);

}  // namespace bellhop::ui
