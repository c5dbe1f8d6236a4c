#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayEnvironment.h"
#include "app/render/Camera.h"
#include "app/render/FontAtlas.h"
#include "app/render/Image.h"
#include "app/render/RenderList.h"
#include "app/render/Renderer.h"
#include "app/render/UiBackend.h"
#include "app/window/Window.h"

namespace bellhop::app::testing {

// A 1280x720 window with the renderer and the UI on it, for tests that look
// at drawn pixels. Multisampling is off so that edges are exact.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;

    // Texts the fixture's font atlas holds.
    virtual std::vector<std::string> FontTexts() const { return {}; }

    // Draws one frame (3D list, then `drawUi` with the painter) and returns
    // the back buffer as it is before the swap.
    Image DrawFrame(const RenderList& list, const Camera& camera,
                    const std::function<void(UiPainter&)>& drawUi = {});

    Camera DefaultCamera() const;

    std::unique_ptr<Window> _window;
    std::unique_ptr<FontAtlas> _fonts;
    std::unique_ptr<UiBackend> _ui;
    std::unique_ptr<Renderer> _renderer;
};

// Whether two colours differ by at most `tolerance` per channel (0..255).
::testing::AssertionResult ColourNear(glm::u8vec4 actual, glm::vec3 expected, int tolerance);

}  // namespace bellhop::app::testing
