#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/render/Camera.h"
#include "app/render/RenderList.h"

namespace bellhop::app {

class Texture;
class UiPainter;

// A small hotel lobby with guests, rooms, cash and a HUD, drawn from
// primitives: the window's smoke test, its screenshot and its benchmark.
class RenderDemo {
public:
    struct Options {
        std::string PngPath;
        int Frames = 3;
        int Width = 1280;
        int Height = 720;
        int ItemCount = 300;
    };

    // Fills `list` with the lobby at `seconds` into the demo (guests walk),
    // topped up with cash stacks to about `itemCount` items.
    static void BuildScene(RenderList& list, float seconds, int itemCount);
    // The game's view: looking down at 50 degrees from 14 units away.
    static Camera SceneCamera(float aspect);
    // Every caption the HUD draws, for the font atlas.
    static std::vector<std::string> Texts();
    // A round coin icon, as RGBA pixels of the given side.
    static std::vector<uint8_t> CoinPixels(int side);
    static void DrawHud(UiPainter& painter, const Texture& coin, glm::vec2 screenSize,
                        float seconds);

    // Opens a window, draws the demo for `Frames` frames and saves the last
    // one as a PNG. On failure returns false with a one-line reason.
    static bool Run(const Options& options, std::string& reason);
};

}  // namespace bellhop::app
