// The first hotel in the window, as a player first sees it: the built
// `bellhop` renders the real content in a child process and the picture is
// checked where the layout puts known things.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "PngImage.h"

namespace bellhop::app::testing {
namespace {

// The canvas's reference resolution, so that positions below are the
// Gameplay scene's own.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// 150 frames: past the launch scene's loading cover, which stays up for the
// first two seconds.
BellhopRun Shot(const TestFolder& folder, const std::string& name,
                const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {
        "--data-dir",   (folder / "data").string(),
        "--screenshot", (folder / name).string(),
        "--frames",     "150",
        "--size",       std::to_string(kWidth) + "x" + std::to_string(kHeight)};
    args.insert(args.end(), more.begin(), more.end());
    return RunBellhop(args, true);
}

// The lobby's sand-coloured floor under the hotel's lights.
bool Floor(const unsigned char* p) {
    return p[0] > 160 && p[1] > 140 && p[2] > 100 && p[0] > p[2] + 25 && p[0] >= p[1];
}
bool Pale(const unsigned char* p) {
    return p[0] > 220 && p[1] > 220 && p[2] > 220;
}

TEST(HotelWindowTest, FirstHotelShowsItsLobbyAndTheGameplayScreen) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    const BellhopRun run = Shot(folder, "hotel.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(LoadPng(folder / "hotel.png", png));
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    EXPECT_GT(png.Colours(), 200u) << "a hotel is not a handful of colours";

    // Lobby floor to the left of the entrance runner, below the pillar.
    const int floorArea = (220 - 40) * (860 - 740);
    EXPECT_GT(png.Count(40, 740, 220, 860, Floor), floorArea * 9 / 10);
    // The cash amount ("20", the starting cash) in white on the dark panel at
    // the top left.
    EXPECT_GT(png.Count(100, 28, 244, 92, Pale), 150);
}

TEST(HotelWindowTest, ScriptedWalkMovesTheView) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    {
        std::ofstream script(folder / "walk.json");
        // After the splash screen: hold the stick to the left.
        script << R"([{"at": 1.6, "stick": [-1, 0]}])";
    }
    const BellhopRun still = Shot(folder, "still.png");
    const BellhopRun walked =
        Shot(folder, "walked.png", {"--script", (folder / "walk.json").string()});
    ASSERT_EQ(still.exitCode, 0) << still.output;
    ASSERT_EQ(walked.exitCode, 0) << walked.output;
    Png a;
    Png b;
    ASSERT_TRUE(LoadPng(folder / "still.png", a));
    ASSERT_TRUE(LoadPng(folder / "walked.png", b));
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        changed += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                               std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
                           30
                       ? 1
                       : 0;
    }
    // The camera follows the player: the hotel slides across the screen.
    EXPECT_GT(changed, kWidth * kHeight / 20);
    // The screen stays where it is.
    EXPECT_GT(b.Count(100, 28, 244, 92, Pale), 150);
}

// Parts of the first frame of play that the world around them must leave
// exactly as they were: the HUD's buttons and level bar, and the spots'
// frames on the floor. The references are crops of the same shot (150
// frames, seed 1, a fresh save) made by the build before the hotels had
// their surroundings, their light and their shadows; tests/fixtures/look/
// crop.py makes them from such a shot. Translucent parts (the cash panel,
// the labels' backing) show the scene behind them and are left out.
struct KeptRegion {
    const char* name;
    int x;
    int y;
    // Spots: only the pixels of the frame's own colours in the reference;
    // the floor inside it may take a figure's shadow.
    bool spotFrame;
};

bool SpotFrameColour(const unsigned char* p) {
    const bool sky = p[2] > 200 && p[1] > 120 && p[1] < 210 && p[0] < 120;
    const bool yellow = p[0] > 200 && p[1] > 190 && p[2] < 110;
    return sky || yellow;
}

void ExpectRegionsKept(const std::string& size, const std::vector<KeptRegion>& regions) {
    TestFolder folder;
    const BellhopRun run = RunBellhop(
        {"--data-dir", (folder / "data").string(), "--screenshot", (folder / "shot.png").string(),
         "--frames", "150", "--size", size, "--seed", "1"},
        true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png shot;
    ASSERT_TRUE(LoadPng(folder / "shot.png", shot));
    for (const KeptRegion& region : regions) {
        const std::string name = size + "-" + region.name;
        Png reference;
        ASSERT_TRUE(LoadPng(std::filesystem::path(BELLHOP_FIXTURES_DIR) / "look" / (name + ".png"),
                            reference));
        int compared = 0;
        int changed = 0;
        for (int y = 0; y < reference.height; ++y) {
            for (int x = 0; x < reference.width; ++x) {
                const unsigned char* want = reference.At(x, y);
                if (region.spotFrame && !SpotFrameColour(want)) {
                    continue;
                }
                const unsigned char* got = shot.At(region.x + x, region.y + y);
                ++compared;
                changed += (want[0] != got[0] || want[1] != got[1] || want[2] != got[2]) ? 1 : 0;
            }
        }
        EXPECT_GT(compared, 100) << name;
        EXPECT_EQ(changed, 0) << name << ": " << changed << " of " << compared
                              << " pixels changed colour";
    }
}

TEST(HotelWindowTest, TheHudAndTheSpotsKeepTheirColoursInPortrait) {
    BELLHOP_REQUIRE_DISPLAY();
    ExpectRegionsKept("720x1280", {{"settings", 612, 40, false},
                                   {"shop", 612, 152, false},
                                   {"characters", 612, 264, false},
                                   {"levelbar", 280, 50, false},
                                   {"spot-right", 465, 690, true},
                                   {"spot-desk", 212, 555, true},
                                   {"spot-top", 450, 175, true}});
}

TEST(HotelWindowTest, TheHudAndTheSpotsKeepTheirColoursInLandscape) {
    BELLHOP_REQUIRE_DISPLAY();
    ExpectRegionsKept("1280x720", {{"settings", 1172, 40, false},
                                   {"shop", 1172, 152, false},
                                   {"characters", 1172, 264, false},
                                   {"levelbar", 560, 50, false},
                                   {"spot-lounge", 300, 300, true},
                                   {"spot-right", 820, 330, true},
                                   {"spot-corner", 910, 330, true},
                                   {"spot-aisle", 695, 385, true}});
}

}  // namespace
}  // namespace bellhop::app::testing
