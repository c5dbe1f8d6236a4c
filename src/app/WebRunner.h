#pragma once

namespace bellhop::app {

// The game in a browser page (the Emscripten build; absent from the
// desktop's program). Start mounts the saved game's folder from the
// browser's storage, then opens the front end on the page's canvas and hands
// the frame to the browser (one call per animation frame: the page must get
// control back between frames). The content and the font are preloaded into
// the page's file system by the build.
//
// The canvas fills the page; SDL keeps its drawing buffer at the CSS size
// times the device pixel ratio. Touches reach the game as pointer input, so a
// finger steers the joystick. A hidden page (another tab, the phone's screen
// off) pauses the game and tells it it lost focus, and a page shown again
// resumes it.
class WebRunner {
public:
    static constexpr const char* kDataFolder = "/saves";
    static constexpr const char* kContentFolder = "/content";
    static void Start();
};

}  // namespace bellhop::app
