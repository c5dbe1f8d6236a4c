#pragma once

#include <string>

namespace bellhop::app {

// How the game window opens. The frame-rate and background settings can be
// changed later through the Window.
struct WindowOptions {
    std::string Title = "Bellhop";
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
    bool Fullscreen = false;
    // Frames per second the frame limiter aims at; 0 runs unlimited.
    int TargetFrameRate = 60;
    // When false, an unfocused window drops to BackgroundFrameRate.
    bool RunInBackground = true;
    int BackgroundFrameRate = 10;
    // Multisample anti-aliasing samples (0 = off). Falls back to off when the
    // display cannot provide it.
    int Multisamples = 4;
    bool Hidden = false;
};

}  // namespace bellhop::app
