#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::ui {

// Names the HUD framework's components for scenes: the game view, the
// component pool and the splash screen's view.
void RegisterHudComponents(platform::ContentRegistry& registry);

}  // namespace bellhop::ui
