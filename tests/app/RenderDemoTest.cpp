/*
 * Runs the demo for two frames with a PNG path, then decodes that PNG and checks its size and that
 * it holds more than 50 different colours, which a blank or flat frame would not.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <set>

#include "DisplayEnvironment.h"
#include "app/render/RenderDemo.h"

namespace bellhop::app {
namespace {

TEST(RenderDemoTest, SavesAScreenshotOfTheLobby) {
    BELLHOP_REQUIRE_DISPLAY();
    const std::filesystem::path path =
        std::filesystem::path(BELLHOP_BINARY_DIR) / "render-demo-test.png";
    // A picture left by an earlier run would otherwise satisfy the checks below.
    std::filesystem::remove(path);

    RenderDemo::Options options;
    options.PngPath = path.string();
    options.Frames = 2;
    std::string reason;
    ASSERT_TRUE(RenderDemo::Run(options, reason)) << reason;

    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(options.PngPath.c_str(), &width, &height, &channels, 3), stbi_image_free);
    ASSERT_TRUE(pixels) << "cannot read " << path;
    EXPECT_EQ(width, options.Width);
    EXPECT_EQ(height, options.Height);
    std::set<uint32_t> colours;
    // Offsets are 3 bytes a pixel because stbi_load was asked for 3 channels, whatever the file
    // holds.
    for (int i = 0; i < width * height; i += 97) {
        const stbi_uc* p = pixels.get() + i * 3;
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    EXPECT_GT(colours.size(), 50u);
}

}  // namespace
}  // namespace bellhop::app
