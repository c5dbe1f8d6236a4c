/*
 * Opens a real window, draws whole frames into it and hands the pixels back to the tests. SetUp
 * builds the window and the font atlas first, because the UI backend is constructed from both.
 * DrawFrame then runs one 3D pass and one UI pass and copies the result out before presenting it,
 * and ColourNear judges single pixels of that copy.
 */
#include "WindowFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/trigonometric.hpp>

#include "app/render/Screenshot.h"

namespace bellhop::app::testing {

void WindowFixture::SetUp() {
    BELLHOP_REQUIRE_DISPLAY();
    WindowOptions options;
    options.Width = kWidth;
    options.Height = kHeight;
    options.Multisamples = 0;
    options.TargetFrameRate = 0;
    std::string reason;
    _window = Window::Open(options, reason);
    ASSERT_NE(_window, nullptr) << reason;
    _fonts = std::make_unique<FontAtlas>();
    // FontTexts is virtual; called from SetUp, after construction, it reaches the override of the
    // derived fixture.
    _fonts->Build(FontTexts());
    _ui = std::make_unique<UiBackend>(*_window, *_fonts);
    _renderer = std::make_unique<Renderer>();
}

void WindowFixture::TearDown() {
    // The UI backend was built from the window and the atlas, so it goes before them, and the
    // window goes last. After a failed Open these pointers are null and reset does nothing.
    _renderer.reset();
    _ui.reset();
    _fonts.reset();
    _window.reset();
}

Image WindowFixture::DrawFrame(const RenderList& list, const Camera& camera,
                               const std::function<void(UiPainter&)>& drawUi) {
    _window->PollEvents();
    const glm::ivec2 size = _window->DrawableSize();
    _renderer->Render(list, camera, size);
    _ui->BeginFrame();
    if (drawUi) {
        drawUi(_ui->Painter());
    }
    _ui->EndFrame();
    // Read before Present, since a swap may leave the back buffer's contents undefined.
    Image image = Screenshot::ReadBackBuffer(size);
    _window->Present();
    return image;
}

Camera WindowFixture::DefaultCamera() const {
    // Looking down at 50 degrees from 12 units, like the game.
    const glm::vec3 target(0.0f);
    const float pitch = glm::radians(50.0f);
    // Sin and cos of 50 degrees are about 0.77 and 0.64, which puts the eye near (0, 9.2, 7.7).
    return Camera::LookAt(target + 12.0f * glm::vec3(0.0f, std::sin(pitch), std::cos(pitch)),
                          target, 50.0f, static_cast<float>(kWidth) / kHeight);
}

::testing::AssertionResult ColourNear(glm::u8vec4 actual, glm::vec3 expected, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        // Clamped, then rounded: 0.5 becomes 128 and 1.2 becomes 255. Alpha is not compared.
        int want = static_cast<int>(std::lround(std::clamp(expected[c], 0.0f, 1.0f) * 255.0f));
        if (std::abs(static_cast<int>(actual[c]) - want) > tolerance) {
            return ::testing::AssertionFailure()
                   << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ") is not within " << tolerance << " of (" << std::lround(expected.r * 255)
                   << ", " << std::lround(expected.g * 255) << ", " << std::lround(expected.b * 255)
                   << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace bellhop::app::testing
