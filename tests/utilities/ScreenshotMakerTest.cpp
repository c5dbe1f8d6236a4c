/*
 * Checks that a screenshot file is named from the time and that one key press saves one file. The
 * naming function is called directly, while the key test runs a live scene frame by frame with
 * simulated input. A recording callback stands in for the saver, so the test sees which paths were
 * requested.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"
#include "platform/storage/TempFolder.h"
#include "utilities/ScreenshotMaker.h"

namespace bellhop::utilities {
namespace {

TEST(ScreenshotMaker, FileNameIsTheLocalTimeUnderScreenshot) {
    // The name is built from local time, so the zone is pinned to UTC, and tzset makes the C
    // library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2026-12-23 02:15:04 UTC.
    EXPECT_EQ(ScreenshotMaker::FileFor("/data", 1797992104),
              std::filesystem::path("/data/Screenshot/Screen2026-12-23_02-15-04.png"));
    unsetenv("TZ");
    tzset();
}

TEST(ScreenshotMaker, TheCKeySavesOneScreenshot) {
    platform::testing::TempFolder folder;
    platform::Application::SetDataFolderPath(folder.Path());
    std::vector<std::filesystem::path> saved;
    platform::ScreenCapture::SetSaver(
        [&](const std::filesystem::path& file) { saved.push_back(file); });
    {
        platform::World world;
        platform::Scene* scene = world.CreateScene("S");
        scene->CreateGameObject("Camera")->AddComponent<ScreenshotMaker>();
        scene->MakeLive();
        world.Frame(0.016f);
        EXPECT_TRUE(saved.empty());
        platform::Input::Press(platform::Key::C);
        world.Frame(0.016f);
        // Closes the frame in which C went down, so the next one sees a held key, not a new press.
        platform::Input::EndFrame();
        world.Frame(0.016f);  // still held: only the press counts
        platform::Input::Release(platform::Key::C);
        platform::Input::EndFrame();
    }
    // The callback refers to the local vector, so it is removed before that vector is destroyed.
    platform::ScreenCapture::SetSaver(nullptr);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].parent_path(), folder.Path() / "Screenshot");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Screenshot"));
}

}  // namespace
}  // namespace bellhop::utilities
