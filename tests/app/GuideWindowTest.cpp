// The guide and a waiting spot's reason as a player sees them: the built
// `bellhop` renders the real first hotel in a child process, once with what
// is checked and once without, with the same seed, so that the difference
// between the two pictures is what is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "PngImage.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app::testing {
namespace {

BellhopRun Shot(const TestFolder& folder, const std::string& name, int frames,
                const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--data-dir",   (folder / name).string(),
                                     "--screenshot", (folder / (name + ".png")).string(),
                                     "--frames",     std::to_string(frames),
                                     "--size",       "720x1280",
                                     "--seed",       "3"};
    args.insert(args.end(), more.begin(), more.end());
    return RunBellhop(args, true);
}

// The guide's arrow and floor chevron (Okabe-Ito reddish purple, lit).
bool Guide(const unsigned char* p) {
    return p[0] > 140 && p[2] > 90 && p[0] > p[2] && p[1] + 40 < p[0] && p[1] + 15 < p[2];
}
// The reason tag's dark vermillion panel.
bool ReasonPanel(const unsigned char* p) {
    return p[0] > 110 && p[0] < 175 && p[1] > 30 && p[1] < 80 && p[2] < 40;
}
bool White(const unsigned char* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}

Png Load(const TestFolder& folder, const std::string& name) {
    Png png;
    EXPECT_TRUE(LoadPng(folder / (name + ".png"), png));
    return png;
}

TEST(GuideWindowTest, TheFirstStepShowsTheArrowAndItsLineOverTheDesk) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    // The same fresh game with the guide switched off in the settings.
    std::filesystem::create_directories(folder / "off");
    {
        auto store = platform::StoredSettings::Open(folder / "off");
        store->SetInt("GuideOff", 1);
        store->Save();
    }
    // Twelve seconds in: the first guests, come up the street, wait at the
    // desk.
    const BellhopRun on = Shot(folder, "on", 720);
    const BellhopRun off = Shot(folder, "off", 720);
    ASSERT_EQ(on.exitCode, 0) << on.output;
    ASSERT_EQ(off.exitCode, 0) << off.output;
    const Png a = Load(folder, "on");
    const Png b = Load(folder, "off");
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // The arrow and the chevron beside the player.
    EXPECT_GT(a.Count(0, 1280, Guide) - b.Count(0, 1280, Guide), 600);
    // The line over the arrow, white on its dark panel, in the upper half
    // (the desk is north of the player, who stands at the lobby's centre).
    EXPECT_GT(a.Count(0, 160, 720, 640, White) - b.Count(0, 160, 720, 640, White), 300);
}

TEST(GuideWindowTest, AWaitingSpotSaysWhyTheMomentThePlayerStandsOnIt) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    {
        // From the lobby's centre onto the reception's upgrade spot, which
        // waits for progress 2.
        std::ofstream script(folder / "walk.json");
        script << R"([{"at": 2.5, "stick": [0.85, -0.53]}, {"at": 3.3, "stick": [0, 0]}])";
    }
    const BellhopRun stood =
        Shot(folder, "stood", 300, {"--script", (folder / "walk.json").string()});
    const BellhopRun stayed = Shot(folder, "stayed", 300);
    ASSERT_EQ(stood.exitCode, 0) << stood.output;
    ASSERT_EQ(stayed.exitCode, 0) << stayed.output;
    const Png a = Load(folder, "stood");
    const Png b = Load(folder, "stayed");
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // The tag hangs under the spot, south-east of the lobby's centre: most
    // of its 364 x 45 panel, with its words in white.
    const int panel =
        a.Count(0, 560, 720, 760, ReasonPanel) - b.Count(0, 560, 720, 760, ReasonPanel);
    EXPECT_GT(panel, 364 * 45 / 2);
    EXPECT_GT(a.Count(0, 560, 720, 760, White), b.Count(0, 560, 720, 760, White) + 150);
}

}  // namespace
}  // namespace bellhop::app::testing
