/*
 * Builds an animated hotel lobby out of scaled primitives, draws it with a HUD on top for a fixed
 * number of frames, and can save the last frame as a PNG. Run opens the window and drives each
 * frame: BuildScene refills one RenderList, the renderer draws it through SceneCamera, then
 * DrawHud paints over the result. Motion depends only on the time passed in, and Run derives that
 * from the frame number, so a given frame shows the same scene on each run. The small helpers
 * append to the list, whose running size decides how much cash is added as filler.
 */
#include "app/render/RenderDemo.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/render/FontAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/Screenshot.h"
#include "app/render/Texture.h"
#include "app/render/UiBackend.h"
#include "app/render/UiPainter.h"
#include "app/window/Window.h"

namespace bellhop::app {

namespace {

// A colour-blind-safe palette.
constexpr glm::vec4 kOrange{0.90f, 0.62f, 0.00f, 1.0f};
constexpr glm::vec4 kSkyBlue{0.34f, 0.71f, 0.91f, 1.0f};
constexpr glm::vec4 kGreen{0.00f, 0.62f, 0.45f, 1.0f};
constexpr glm::vec4 kYellow{0.94f, 0.89f, 0.26f, 1.0f};
constexpr glm::vec4 kBlue{0.00f, 0.45f, 0.70f, 1.0f};
constexpr glm::vec4 kVermillion{0.84f, 0.37f, 0.00f, 1.0f};
constexpr glm::vec4 kPurple{0.80f, 0.47f, 0.65f, 1.0f};
constexpr glm::vec4 kFloor{0.86f, 0.80f, 0.70f, 1.0f};
constexpr glm::vec4 kWall{0.95f, 0.93f, 0.88f, 1.0f};
constexpr glm::vec4 kWood{0.55f, 0.38f, 0.25f, 1.0f};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1.0f};
constexpr glm::vec4 kSkin{0.96f, 0.80f, 0.66f, 1.0f};

void Add(RenderList& list, PrimitiveShape shape, glm::vec3 position, glm::vec3 scale,
         glm::vec4 colour, float yawDegrees = 0.0f) {
    RenderItem& item = list.Emplace();
    item.Shape = shape;
    // Applied right to left: scale along the shape's own axes, then yaw about Y, then move.
    // Scaling after the yaw would skew a turned box.
    item.World = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position),
                                        glm::radians(yawDegrees), glm::vec3(0, 1, 0)),
                            scale);
    item.Colour = colour;
}

// A figure about 1.8 units tall standing at `feet`, with its shadow.
void AddFigure(RenderList& list, glm::vec3 feet, glm::vec4 body, float yawDegrees) {
    // The capsule is one unit high and centred, so a scale of 1.4 lifted by 0.7 stands exactly on
    // the ground. The head spans 1.34 to 1.76 and sinks slightly into the body, leaving no gap.
    Add(list, PrimitiveShape::Capsule, feet + glm::vec3(0, 0.7f, 0), glm::vec3(1.1f, 1.4f, 1.1f),
        body, yawDegrees);
    Add(list, PrimitiveShape::Sphere, feet + glm::vec3(0, 1.55f, 0), glm::vec3(0.42f), kSkin);
    // The shadow is an item of its own at ground level, which makes each figure three items. The
    // renderer collects shadows before it skips items with zero alpha, so this one draws no mesh.
    RenderItem& shadow = list.Emplace();
    shadow.World = glm::translate(glm::mat4(1.0f), feet);
    shadow.Colour.a = 0.0f;  // the shadow alone
    shadow.CastsBlobShadow = true;
    shadow.BlobShadowRadius = 0.45f;
}

void AddRoom(RenderList& list, glm::vec3 centre, glm::vec4 rug) {
    // Raised a little so that the rug does not fight the floor for depth, yet kept below the 0.01
    // lift at which the renderer draws blob shadows.
    Add(list, PrimitiveShape::Plane, centre + glm::vec3(0, 0.005f, 0), glm::vec3(3.0f, 1, 2.6f),
        rug);
    Add(list, PrimitiveShape::Box, centre + glm::vec3(0, 0.25f, -0.8f), glm::vec3(1.6f, 0.5f, 2.0f),
        kWood);
    // Spans 0.49 to 0.61, overlapping the wooden base, whose top is at 0.5, by 0.01 so that no
    // seam shows. The blue box above overlaps this one in the same way.
    Add(list, PrimitiveShape::Box, centre + glm::vec3(0, 0.55f, -0.8f),
        glm::vec3(1.5f, 0.12f, 1.9f), kWhite);
    Add(list, PrimitiveShape::Box, centre + glm::vec3(0, 0.68f, -1.5f),
        glm::vec3(1.0f, 0.16f, 0.35f), kSkyBlue);
    // Side walls between rooms.
    for (float side : {-2.0f, 2.0f}) {
        Add(list, PrimitiveShape::Box, centre + glm::vec3(side, 1.0f, -0.5f),
            glm::vec3(0.15f, 2.0f, 3.0f), kWall);
    }
}

// Adds exactly one item per bill, which BuildScene relies on to hit its item count; zero bills add
// nothing.
void AddCashStack(RenderList& list, glm::vec3 base, int bills) {
    for (int i = 0; i < bills; ++i) {
        // A repeatable scatter between -5 and 5 degrees: bills 0, 1, 2, 3 turn by -5, -1, 3, -4.
        // Real randomness would make the pile flicker, as the scene is rebuilt every frame.
        float turn = static_cast<float>((i * 37) % 11) - 5.0f;
        // Bills are 0.09 thick at a spacing of 0.1, so eight of them top out at 0.795, just under
        // the 0.8 step between layers in BuildScene.
        Add(list, PrimitiveShape::Box, base + glm::vec3(0, 0.05f + 0.1f * static_cast<float>(i), 0),
            glm::vec3(0.55f, 0.09f, 0.3f), kGreen, turn);
    }
}

void AddPlant(RenderList& list, glm::vec3 base) {
    Add(list, PrimitiveShape::Cylinder, base + glm::vec3(0, 0.25f, 0), glm::vec3(0.5f, 0.5f, 0.5f),
        kVermillion);
    Add(list, PrimitiveShape::Sphere, base + glm::vec3(0, 0.85f, 0), glm::vec3(0.8f), kGreen);
}

}  // namespace

// The fixed scenery comes to 53 items. A smaller itemCount still yields those 53; a larger one is
// met exactly by the cash piles at the end.
void RenderDemo::BuildScene(RenderList& list, float seconds, int itemCount) {
    list.Clear();
    // Floor and walls.
    Add(list, PrimitiveShape::Plane, glm::vec3(0.0f), glm::vec3(24.0f, 1.0f, 18.0f), kFloor);
    Add(list, PrimitiveShape::Box, glm::vec3(0, 1.0f, -7.0f), glm::vec3(20.0f, 2.0f, 0.3f), kWall);
    Add(list, PrimitiveShape::Box, glm::vec3(-10.0f, 1.0f, -1.0f), glm::vec3(0.3f, 2.0f, 12.0f),
        kWall);
    Add(list, PrimitiveShape::Box, glm::vec3(10.0f, 1.0f, -1.0f), glm::vec3(0.3f, 2.0f, 12.0f),
        kWall);

    // Four rooms along the back wall.
    const glm::vec4 rugs[] = {kOrange, kPurple, kSkyBlue, kYellow};
    for (int r = 0; r < 4; ++r) {
        // Centres fall at x = -6, -2, 2 and 6. With side walls 2 units either way, neighbouring
        // rooms put their walls in the same place.
        AddRoom(list, glm::vec3(-6.0f + 4.0f * static_cast<float>(r), 0.0f, -5.0f), rugs[r]);
    }

    // Reception desk with its clerk and a queue of guests that sways as it waits.
    Add(list, PrimitiveShape::Box, glm::vec3(-4.0f, 0.5f, 0.5f), glm::vec3(3.0f, 1.0f, 0.8f),
        kBlue);
    AddFigure(list, glm::vec3(-4.0f, 0.0f, -0.3f), kBlue, 0.0f);
    const glm::vec4 guests[] = {kOrange, kPurple, kYellow, kVermillion};
    for (int g = 0; g < 4; ++g) {
        // Each guest's phase is one radian behind the next, so the queue does not move in step.
        float sway = 0.08f * std::sin(seconds * 2.0f + static_cast<float>(g));
        AddFigure(list, glm::vec3(-4.0f + sway, 0.0f, 1.6f + 1.0f * static_cast<float>(g)),
                  guests[g], 180.0f);
    }
    // A guest walking a circle through the lobby.
    float angle = seconds * 0.6f;
    // The negated angle turns the figure's local +Z along its direction of travel, since x follows
    // the cosine and z the sine.
    AddFigure(list, glm::vec3(3.0f + 2.0f * std::cos(angle), 0.0f, 1.5f + 2.0f * std::sin(angle)),
              kPurple, -glm::degrees(angle));

    // A buy spot (see-through disc) and a glass screen.
    Add(list, PrimitiveShape::Cylinder, glm::vec3(2.0f, 0.02f, -1.0f), glm::vec3(1.4f, 0.04f, 1.4f),
        glm::vec4(glm::vec3(kSkyBlue), 0.7f));
    Add(list, PrimitiveShape::Box, glm::vec3(6.0f, 1.0f, 1.0f), glm::vec3(0.08f, 2.0f, 3.0f),
        glm::vec4(0.7f, 0.85f, 0.95f, 0.35f));
    AddPlant(list, glm::vec3(-7.5f, 0.0f, 3.0f));
    AddPlant(list, glm::vec3(7.5f, 0.0f, 3.0f));

    // Cash piles beside the desk and in front of each room make up the rest:
    // 2x3 stacks of up to eight bills a pile.
    const glm::vec3 piles[] = {{-1.8f, 0.0f, 0.6f},
                               {-6.0f, 0.0f, -2.6f},
                               {-2.0f, 0.0f, -2.6f},
                               {2.0f, 0.0f, -2.6f},
                               {6.0f, 0.0f, -2.6f}};
    // Each pass adds at least one bill, because the loop runs only while items are lacking, so it
    // ends. For 300 items, 247 bills make 30 full stacks and a last one of seven.
    for (int stack = 0; static_cast<int>(list.Size()) < itemCount; ++stack) {
        // Six stacks fill one pile before the next begins. Stack 9 goes to pile 1, shifted by 0.6
        // in x and 0.35 in z; stack 30 returns to pile 0, one layer up.
        const int pile = (stack / 6) % 5;
        const int layer = stack / 30;  // piles grow taller once every spot is used
        const glm::vec3 base = piles[pile] + glm::vec3(0.6f * static_cast<float>(stack % 2),
                                                       0.8f * static_cast<float>(layer),
                                                       0.35f * static_cast<float>((stack / 2) % 3));
        AddCashStack(list, base, std::min(8, itemCount - static_cast<int>(list.Size())));
    }
}

Camera RenderDemo::SceneCamera(float aspect) {
    const glm::vec3 target(0.0f, 0.0f, -0.5f);
    const float pitch = glm::radians(50.0f);
    const float distance = 14.0f;
    // Puts the eye at about (0, 10.7, 8.5), on the +Z side looking towards the back wall.
    const glm::vec3 eye = target + distance * glm::vec3(0.0f, std::sin(pitch), std::cos(pitch));
    return Camera::LookAt(eye, target, 45.0f, aspect);
}

// Run builds the font atlas from this list alone, before the first frame, so a new caption in
// DrawHud must be added here too.
std::vector<std::string> RenderDemo::Texts() {
    return {"现金 123", "等级 3", "欢迎光临", "升级", "客房", "前台"};
}

std::vector<uint8_t> RenderDemo::CoinPixels(int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side) * 4);
    const float centre = 0.5f * static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the pixel's middle to the coin's centre, scaled so that 1 is the
            // circle touching the image's sides.
            float d = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                 static_cast<float>(y) + 0.5f - centre) /
                      centre;
            // The product is the distance to the edge in pixels. With side 64, a pixel 31.5 from
            // the centre gets alpha 0.5, and the corners clamp to 0.
            float alpha = std::clamp((1.0f - d) * centre, 0.0f, 1.0f);  // one-pixel soft edge
            bool rim = d > 0.78f;
            uint8_t* p = &pixels[static_cast<size_t>(y * side + x) * 4];
            p[0] = rim ? 200 : 250;
            p[1] = rim ? 140 : 200;
            p[2] = rim ? 20 : 60;
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return pixels;
}

// Must run between the UI's BeginFrame and EndFrame. Positions are in window units, not drawable
// pixels, and the order of calls matters because later elements lie over earlier ones.
void RenderDemo::DrawHud(UiPainter& painter, const Texture& coin, glm::vec2 screenSize,
                         float seconds) {
    const glm::vec4 panel(0.08f, 0.10f, 0.16f, 0.75f);
    // Cash, top left.
    painter.FillRoundedRect({20, 20, 230, 64}, panel, 14.0f);
    painter.DrawImage(coin, {30, 28, 48, 48});
    painter.DrawText("现金 123", {90, 34}, 34.0f, glm::vec4(1.0f));

    // Hotel level and its progress, top centre.
    const UiRect bar{screenSize.x * 0.5f - 200.0f, 30.0f, 400.0f, 40.0f};
    painter.FillRoundedRect(bar, panel, 10.0f);
    painter.PushClip(bar);
    // Swings between 0.35 and 0.55.
    const float progress = 0.45f + 0.1f * std::sin(seconds);
    painter.FillRect({bar.X + 6, bar.Y + 6, bar.Width - 12, bar.Height - 12}, kGreen,
                     ImageFill::Horizontal(progress));
    painter.PopClip();
    const glm::vec2 levelSize = painter.MeasureText("等级 3", 28.0f);
    painter.DrawText("等级 3", bar.Centre() - levelSize * 0.5f, 28.0f, glm::vec4(1.0f));

    // A work timer over the desk, and the upgrade button.
    painter.DrawImage(coin, {screenSize.x - 120.0f, 110.0f, 80.0f, 80.0f},
                      glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    // Drawn over the faint copy in the same rectangle, which stays visible where the radial fill
    // leaves this one out.
    painter.DrawImage(coin, {screenSize.x - 120.0f, 110.0f, 80.0f, 80.0f}, glm::vec4(1.0f),
                      ImageFill::Radial(0.7f));
    const UiRect button{screenSize.x - 200.0f, screenSize.y - 100.0f, 170.0f, 70.0f};
    painter.FillRoundedRect(button, kOrange, 18.0f);
    const glm::vec2 upgradeSize = painter.MeasureText("升级", 36.0f);
    painter.DrawText("升级", button.Centre() - upgradeSize * 0.5f, 36.0f, glm::vec4(1.0f));
    painter.DrawText("欢迎光临", {30, screenSize.y - 70.0f}, 40.0f, glm::vec4(1.0f));
}

bool RenderDemo::Run(const Options& options, std::string& reason) {
    WindowOptions windowOptions;
    windowOptions.Title = "Bellhop demo";
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.Resizable = false;
    windowOptions.TargetFrameRate = 0;
    // Opened first and declared outside the try block, so the window outlives the renderer,
    // texture and UI, whose GL objects need its context.
    std::unique_ptr<Window> window = Window::Open(windowOptions, reason);
    if (!window) {
        return false;
    }
    try {
        FontAtlas fonts;
        fonts.Build(Texts());
        UiBackend ui(*window, fonts);
        window->SetEventCallback([&ui](const SDL_Event& event) { ui.ProcessEvent(event); });
        Renderer renderer;
        const Texture coin = Texture::FromPixels(64, 64, CoinPixels(64));
        RenderList list;
        // The 64 spare places cover the 53 fixed items even when ItemCount is small, so the list
        // does not reallocate between frames.
        list.Reserve(static_cast<size_t>(options.ItemCount) + 64);

        // Zero or negative counts still draw one frame.
        const int frames = std::max(options.Frames, 1);
        for (int frame = 0; frame < frames; ++frame) {
            const float seconds = static_cast<float>(frame) / 60.0f;
            window->PollEvents();
            const glm::ivec2 size = window->DrawableSize();
            BuildScene(list, seconds, options.ItemCount);
            renderer.Render(
                list, SceneCamera(static_cast<float>(size.x) / static_cast<float>(size.y)), size);
            // The UI follows the scene because Render clears the whole back buffer.
            ui.BeginFrame();
            DrawHud(ui.Painter(), coin, glm::vec2(window->Size()), seconds);
            ui.EndFrame();
            // Read before Present, since the back buffer's contents are undefined after a swap.
            if (frame + 1 == frames && !options.PngPath.empty()) {
                Screenshot::SavePng(Screenshot::ReadBackBuffer(size), options.PngPath);
            }
            window->Present();
        }
        // The callback holds a reference to ui, which dies at the end of this block while the
        // window lives on.
        window->SetEventCallback(nullptr);
    } catch (const std::exception& error) {
        // Unwinding has already destroyed ui here, so the callback must go before the window can
        // deliver another event.
        window->SetEventCallback(nullptr);
        reason = error.what();
        return false;
    }
    return true;
}

}  // namespace bellhop::app
