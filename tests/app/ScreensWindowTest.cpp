// Each screen in the window: the built `bellhop` renders the real content in
// a child process, a script opens the screen by clicking its button, and the
// last frame is checked where the screen's layout puts known things.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "PngImage.h"
#include "platform/storage/Application.h"

namespace bellhop::app::testing {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The screens' cream panels.
bool Panel(const unsigned char* p) {
    return p[0] > 240 && p[1] > 235 && p[2] > 215 && p[2] < 245;
}
// The preview's dark blue backdrop behind the character.
bool Backdrop(const unsigned char* p) {
    return std::abs(p[0] - 42) < 12 && std::abs(p[1] - 60) < 12 && std::abs(p[2] - 85) < 12;
}
// The simulated video's near-black screen.
bool VideoBlack(const unsigned char* p) {
    return p[0] < 30 && p[1] < 30 && p[2] < 30;
}

struct Shot {
    const char* name;
    // The script's steps, JSON.
    const char* script;
    int frames;
    std::vector<std::string> extra;
    // Region (x0, y0, x1, y1) and the share of its pixels that must pass.
    int x0, y0, x1, y1;
    bool (*test)(const unsigned char*);
    float share;
    bool developmentOnly = false;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class ScreensWindowTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ScreensWindowTest, ScreenIsDrawn) {
    BELLHOP_REQUIRE_DISPLAY();
    const Shot& shot = GetParam();
    if (shot.developmentOnly && !platform::Application::IsDevelopmentBuild()) {
        GTEST_SKIP() << "the button to this screen shows in development builds only";
    }
    TestFolder folder;
    {
        std::ofstream script(folder / "script.json");
        script << shot.script;
    }
    std::vector<std::string> args = {
        "--data-dir",   (folder / "data").string(),
        "--screenshot", (folder / "shot.png").string(),
        "--frames",     std::to_string(shot.frames),
        "--script",     (folder / "script.json").string(),
        "--size",       std::to_string(kWidth) + "x" + std::to_string(kHeight)};
    args.insert(args.end(), shot.extra.begin(), shot.extra.end());
    const BellhopRun run = RunBellhop(args, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(LoadPng(folder / "shot.png", png));
    ASSERT_EQ(png.width, kWidth);
    const int area = (shot.x1 - shot.x0) * (shot.y1 - shot.y0);
    EXPECT_GT(png.Count(shot.x0, shot.y0, shot.x1, shot.y1, shot.test),
              static_cast<int>(static_cast<float>(area) * shot.share));
}

const char* const kClickShop = R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Shop"}])";

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, ScreensWindowTest,
    ::testing::Values(
        // The launch panel waits for the player once the loading cover goes.
        Shot{"Launch", "[]", 150, {"--launch-panel"}, 80, 520, 640, 560, Panel, 0.8f},
        Shot{"Shop", kClickShop, 180, {}, 80, 260, 640, 320, Panel, 0.8f},
        // A card pressed: the store's video plays over everything.
        Shot{"Video",
             R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Shop"},
                 {"at": 3.0, "click": "Game/Canvas/ShopHud/Panel/Cards/CashSmall"}])",
             240,
             {},
             0,
             0,
             460,
             120,
             VideoBlack,
             0.9f},
        Shot{"Settings",
             R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Settings"}])",
             180,
             {},
             // Plain panel below the language row and the developer button.
             150,
             1015,
             570,
             1080,
             Panel,
             0.7f},
        // The preview's backdrop shows around the character.
        Shot{"Players",
             R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Players"}])",
             180,
             {},
             170,
             480,
             550,
             540,
             Backdrop,
             0.6f},
        Shot{"Hotels",
             R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Hotels"}])",
             180,
             {},
             // Plain panel below the third hotel.
             120,
             920,
             600,
             1000,
             Panel,
             0.8f,
             true}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::app::testing
