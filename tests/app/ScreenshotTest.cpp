/*
 * Checks that a captured frame has its top row first and survives a round trip through a PNG file,
 * and that a failed save throws an error carrying the path. The picture is blue with a red
 * rectangle in the top left corner, so a vertical flip shows at once.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "WindowFixture.h"
#include "app/render/Screenshot.h"
#include "platform/BellhopError.h"

namespace bellhop::app::testing {
namespace {

using ScreenshotTest = WindowFixture;

TEST_F(ScreenshotTest, ReadsTheFrameTopRowFirstAndSavesItAsPng) {
    RenderEnvironment environment;
    environment.ClearColour = {0, 0, 1, 1};
    _renderer->SetEnvironment(environment);
    const Image image = DrawFrame(RenderList{}, DefaultCamera(), [](UiPainter& painter) {
        painter.FillRect({0, 0, 100, 50}, {1, 0, 0, 1});
    });
    ASSERT_EQ(image.Width, kWidth);
    ASSERT_EQ(image.Height, kHeight);
    // With the rows upside down these two pixels would swap colours.
    EXPECT_EQ(image.At(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(10, kHeight - 10), glm::u8vec4(0, 0, 255, 255));

    const std::filesystem::path path =
        std::filesystem::path(BELLHOP_BINARY_DIR) / "screenshot-test.png";
    Screenshot::SavePng(image, path.string());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Four channels are requested to match the byte layout of Pixels; the sizes are asserted
    // before std::equal walks both buffers.
    std::unique_ptr<stbi_uc, void (*)(void*)> saved(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_TRUE(saved);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), saved.get()));
    std::filesystem::remove(path);
}

TEST(ScreenshotErrorTest, AnUnwritablePathIsAnErrorNamingIt) {
    Image image;
    image.Width = 1;
    image.Height = 1;
    image.Pixels = {1, 2, 3, 255};
    try {
        Screenshot::SavePng(image, "/nonexistent/dir/shot.png");
        // Reached only if SavePng returns normally; an exception of another type escapes the catch
        // and fails the test too.
        FAIL() << "no error";
    } catch (const platform::BellhopError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/dir/shot.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace bellhop::app::testing
