#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend/VirtualStick.h"
#include "app/window/WindowOptions.h"

namespace bellhop::app {

// How the front end opens.
struct FrontEndOptions {
    WindowOptions Window;
    // Texts the font atlas holds from the start (the game's Chinese captions),
    // on top of the texts of the UI that is loaded when drawing starts.
    std::vector<std::string> Texts;
    // Where inline sprites of rich texts are looked up (sprites/icons/...);
    // empty: the content loader's root.
    std::filesystem::path ContentRoot;
    // The joystick the keyboard and a controller steer, and how.
    VirtualStick::Settings Stick;
    // Listen to game controllers (SDL's controller subsystem).
    bool GameControllers = true;
};

}  // namespace bellhop::app
