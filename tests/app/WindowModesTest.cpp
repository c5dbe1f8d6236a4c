// The window modes of the `bellhop` command line, run as the player runs
// them: the built program in a child process, on the small test content
// (tests/fixtures/window_content: a floor, a red box on the right, a blue
// ball on the left, a yellow banner along the top and a joystick over the
// lower half of the screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "PngImage.h"

namespace bellhop::app::testing {
namespace {

// Builds the argument list only; the caller runs it. The pixel positions and counts in the tests
// below rely on the 240x320 size given here. Whatever is in `more` goes after the common
// arguments, and the data folder is the same for every call with the same TestFolder.
std::vector<std::string> Screenshot(const TestFolder& folder, const std::string& file,
                                    const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--content",    WindowContent().string(),
                                     "--data-dir",   (folder / "data").string(),
                                     "--screenshot", file,
                                     "--frames",     "30",
                                     "--size",       "240x320"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The tests for colour read three bytes as red, green and blue. The limits leave a wide gap, so
// shaded or blended pixels may match none of them: (200, 60, 60) is red, (200, 100, 60) is not.
// The yellow banner has too much green to count as red.
bool Red(const unsigned char* p) {
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}
bool Blue(const unsigned char* p) {
    return p[2] > 150 && p[0] < 80 && p[1] < 80;
}
// All three channels must be high, which keeps the yellow banner out because its blue is low.
bool Pale(const unsigned char* p) {
    return p[0] > 220 && p[1] > 220 && p[2] > 220;
}
bool Dark(const unsigned char* p) {
    return p[0] < 50 && p[1] < 50 && p[2] < 50;
}

TEST(WindowModesTest, ScreenshotSavesTheLastFrameAtTheRequestedSize) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    const std::filesystem::path file = folder / "shot.png";
    const BellhopRun run = RunBellhop(Screenshot(folder, file.string()), true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(file)) << run.output;

    Png png;
    ASSERT_TRUE(LoadPng(file, png));
    EXPECT_EQ(png.width, 240);
    EXPECT_EQ(png.height, 320);
    EXPECT_GT(png.Colours(), 10u) << "the picture is nearly one colour";

    // The banner along the top (the canvas), the box on the right and the
    // ball on the left (the scene, through the main camera).
    const unsigned char* banner = png.At(120, 10);
    // Sampled in the middle column, ten rows from the top. Strong red and green with almost no
    // blue make yellow.
    EXPECT_GT(banner[0], 240);
    EXPECT_GT(banner[1], 190);
    EXPECT_LT(banner[2], 30);
    int redRight = 0;
    int redLeft = 0;
    int blueLeft = 0;
    int blueRight = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            // Columns 0 to 119 are left, 120 to 239 right. Asking for none of a colour on the
            // wrong side, as well as plenty on the right one, makes a mirrored picture fail.
            const bool right = x >= png.width / 2;
            (right ? redRight : redLeft) += Red(png.At(x, y)) ? 1 : 0;
            (right ? blueRight : blueLeft) += Blue(png.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(redRight, 200);
    EXPECT_EQ(redLeft, 0);
    EXPECT_GT(blueLeft, 200);
    EXPECT_EQ(blueRight, 0);
}

TEST(WindowModesTest, ScreenshotIsTheSameEveryRun) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    // Both runs use the same data folder, so the second starts with whatever the first left there
    // and must still draw the same picture.
    const BellhopRun first = RunBellhop(Screenshot(folder, (folder / "a.png").string()), true);
    const BellhopRun second = RunBellhop(Screenshot(folder, (folder / "b.png").string()), true);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    Png a;
    Png b;
    ASSERT_TRUE(LoadPng(folder / "a.png", a));
    ASSERT_TRUE(LoadPng(folder / "b.png", b));
    // Compares the whole pixel data exactly, with no tolerance. EXPECT_TRUE on the result keeps
    // the pixel values out of the failure message.
    EXPECT_TRUE(a.rgba == b.rgba) << "a fixed step makes the same picture";
}

TEST(WindowModesTest, ScreenshotPlaysTheInputScriptThroughTheJoystick) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    {
        // The inner block closes the stream, so the script is flushed to disk before the child
        // process opens it.
        std::ofstream script(folder / "stick.json");
        script << R"([{"at": 0, "stick": [1, 0]}])";
    }
    // The two runs differ only in the script and the output file, so this one is the baseline for
    // what the script changes.
    const BellhopRun still = RunBellhop(Screenshot(folder, (folder / "still.png").string()), true);
    const BellhopRun steered =
        RunBellhop(Screenshot(folder, (folder / "steered.png").string(),
                              {"--script", (folder / "stick.json").string()}),
                   true);
    ASSERT_EQ(still.exitCode, 0) << still.output;
    ASSERT_EQ(steered.exitCode, 0) << steered.output;
    Png without;
    Png with;
    ASSERT_TRUE(LoadPng(folder / "still.png", without));
    ASSERT_TRUE(LoadPng(folder / "steered.png", with));

    // Held to the right from the first frame: the stick has faded in over
    // the lower half, its pale base under the press and its dark handle
    // pushed to the right of it. Untouched, the stick stays invisible.
    const int lower = with.height * 5 / 8;
    // `lower` is 320 * 5 / 8 = 200, so the counts cover the bottom 120 rows. The zeros for the
    // untouched run show that neither the floor nor the ball or box there passes as pale or dark,
    // which lets the counts for the steered run stand for the stick alone.
    EXPECT_EQ(without.Count(lower, without.height, Pale), 0);
    EXPECT_EQ(without.Count(lower, without.height, Dark), 0);
    EXPECT_GT(with.Count(lower, with.height, Pale), 2000);
    EXPECT_GT(with.Count(lower, with.height, Dark), 800);
    int darkRight = 0;
    int darkLeft = 0;
    for (int y = lower; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            (x >= with.width / 2 ? darkRight : darkLeft) += Dark(with.At(x, y)) ? 1 : 0;
        }
    }
    // A handle left in the centre or pushed the wrong way would put dark pixels in the left half,
    // so the direction is tested along with the presence.
    EXPECT_GT(darkRight, 800);
    EXPECT_EQ(darkLeft, 0);
}

// Passing false makes the program find no display, so the test needs no BELLHOP_REQUIRE_DISPLAY
// and can run on any machine.
TEST(WindowModesTest, ScreenshotWithoutADisplaySaysSoInOneLineAndFails) {
    TestFolder folder;
    const std::filesystem::path file = folder / "shot.png";
    const BellhopRun run = RunBellhop(Screenshot(folder, file.string()), false);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // A fatal check on exactly one line: extra log or error lines would fail it, even with the
    // right message among them.
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(WindowModesTest, ScreenshotIntoAMissingFolderFailsBeforeAnyFrame) {
    TestFolder folder;
    const std::string file = (folder / "missing" / "shot.png").string();
    // Run without a display as well, so two things are wrong at once. Only the complaint about the
    // folder may appear; getting it instead of the one about the display shows that the path is
    // checked before a window is needed.
    const BellhopRun run = RunBellhop(Screenshot(folder, file), false);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("cannot write the screenshot to " + file), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("does not exist"), std::string::npos) << run.output;
}

// The game's own content: a demo that never reached play would fail.
// Launched from a desktop menu, a game that cannot open its window must say
// why and fail, never play something else and report success.
TEST(WindowModesTest, PlayWithoutADisplaySaysSoInOneLineAndFails) {
    TestFolder folder;
    const BellhopRun run = RunBellhop({"--data-dir", (folder / "data").string()}, false);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "settings.sqlite3"))
        << "nothing is saved by a game that did not start";
}

// A GL driver that cannot load (the X server still there): one line naming
// the OpenGL needed and what the display offers, not Xlib's report of the
// failed request.
TEST(WindowModesTest, PlayWithoutOpenGl33SaysWhatItNeedsInOneLineAndFails) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    const BellhopRun run = RunBellhop({"--data-dir", (folder / "data").string()}, true,
                                      {"LIBGL_DRIVERS_PATH=/nonexistent"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_EQ(run.output.rfind("bellhop: cannot play in a window: the game needs OpenGL 3.3", 0),
              0u)
        << run.output;
    EXPECT_NE(run.output.find("this display offers"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("X Error of failed request"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "settings.sqlite3"));
}

TEST(WindowModesTest, BenchRenderPrintsFrameTimes) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    const BellhopRun run =
        RunBellhop({"--content", WindowContent().string(), "--data-dir", (folder / "data").string(),
                    "--bench-render", "--frames", "20", "--size", "160x240"},
                   true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("160x240"), std::string::npos) << run.output;
    // A count of frames, however slow the machine.
    EXPECT_NE(run.output.find("20 frames measured (the first 30 frames left out)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("median  95th pct"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nframe "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nrender "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frames per second at the median"), std::string::npos) << run.output;
}

// Unlike plain play, which falls back to the headless demo and exits with 0, the benchmark has
// nothing to measure without a window and must exit with 1.
TEST(WindowModesTest, BenchRenderWithoutADisplayFails) {
    TestFolder folder;
    const BellhopRun run = RunBellhop({"--content", WindowContent().string(), "--data-dir",
                                       (folder / "data").string(), "--bench-render"},
                                      false);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace bellhop::app::testing
