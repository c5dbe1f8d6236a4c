/*
 * Checks three pieces of frontend arithmetic against values worked out by hand: the flip between
 * drawable pixels and painter units, the summary of a run of frame times, and the choice of an
 * icon file for an inline sprite. The flip is followed out and back, so both directions must agree
 * on scale and origin. Each test builds its own objects, and no state passes from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/frontend/FrameTimeSummary.h"
#include "app/frontend/InlineSpriteResolver.h"
#include "app/frontend/UiSpace.h"

namespace bellhop::app::testing {
namespace {

// Each member may differ by four units in the last place, and a mismatch does not stop the rest,
// so one run shows every wrong side.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Width, expected.Width);
    EXPECT_FLOAT_EQ(actual.Height, expected.Height);
}

// Scene UI rectangles have their origin at the bottom-left of the drawable,
// the painter at the top-left of the window; a high-DPI window has fewer
// units than the drawable has pixels.
struct FlipCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    glm::vec2 screen;
    glm::vec2 window;
    platform::Rect rect;
    UiRect painter;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace; otherwise a
// failure prints raw bytes.
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}

class UiSpaceFlip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(UiSpaceFlip, RectanglesAndPointsTurnUpsideDown) {
    const FlipCase& c = GetParam();
    const UiSpace space{c.screen, c.window};
    // In the HighDpi case the scale is 1280 / 2560 = 0.5. The rectangle's top edge is at 400 + 60
    // = 460, which is 1440 - 460 = 980 pixels below the top, so the painter's Y is 490.
    ExpectRect(space.ToPainter(c.rect), c.painter);
    // The rectangle's bottom-left corner is the painter rectangle's bottom-left.
    const glm::vec2 corner = space.ToPainter(c.rect.min());
    EXPECT_FLOAT_EQ(corner.x, c.painter.X);
    EXPECT_FLOAT_EQ(corner.y, c.painter.Y + c.painter.Height);
    // A mouse at the painter's corner is back at the rectangle's corner.
    const glm::vec2 back = space.FromWindow(corner);
    EXPECT_FLOAT_EQ(back.x, c.rect.x);
    EXPECT_FLOAT_EQ(back.y, c.rect.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiSpaceFlip,
    ::testing::Values(
        FlipCase{"BottomLeftCorner", {1280, 720}, {1280, 720}, {0, 0, 100, 50}, {0, 670, 100, 50}},
        FlipCase{
            "TopRightCorner", {1280, 720}, {1280, 720}, {1180, 670, 100, 50}, {1180, 0, 100, 50}},
        FlipCase{"HighDpi", {2560, 1440}, {1280, 720}, {200, 400, 100, 60}, {100, 490, 50, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiSpace, TouchesAreFractionsOfTheWindowFromTheTop) {
    const UiSpace space{{1080.0f, 1920.0f}, {540.0f, 960.0f}};
    const glm::vec2 topLeft = space.FromNormalised({0.0f, 0.0f});
    // Three quarters down leaves a quarter of 1920 below, hence 480. The result is in drawable
    // pixels; the smaller window size plays no part.
    const glm::vec2 lowerRight = space.FromNormalised({1.0f, 0.75f});
    EXPECT_EQ(topLeft, glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(lowerRight, glm::vec2(1080.0f, 480.0f));
}

TEST(FrameTimeSummary, MedianAndNearestRankPercentile) {
    // One buffer serves runs of 20, 100, 3 and no frames, so leftovers of a longer run must not
    // show in a shorter one.
    std::vector<double> scratch;
    // 1..20 shuffled: the median is 10.5, 95% of 20 frames is the 19th.
    const std::vector<double> twenty = {7,  3,  20, 1,  14, 9,  12, 5,  18, 2,
                                        16, 11, 4,  19, 6,  13, 8,  17, 10, 15};
    const FrameTimeSummary a = FrameTimeSummary::Of(twenty, scratch);
    EXPECT_EQ(a.Frames, 20);
    EXPECT_DOUBLE_EQ(a.MedianMs, 10.5);
    EXPECT_DOUBLE_EQ(a.Percentile95Ms, 19.0);
    EXPECT_DOUBLE_EQ(a.WorstMs, 20.0);
    EXPECT_DOUBLE_EQ(a.MeanMs, 10.5);

    // One slow frame in a hundred does not move the 95th percentile.
    std::vector<double> steady(99, 5.0);
    steady.push_back(250.0);
    const FrameTimeSummary b = FrameTimeSummary::Of(steady, scratch);
    EXPECT_DOUBLE_EQ(b.MedianMs, 5.0);
    EXPECT_DOUBLE_EQ(b.Percentile95Ms, 5.0);
    EXPECT_DOUBLE_EQ(b.WorstMs, 250.0);

    // An odd count has a middle value, 4 in 1, 4, 9, and needs no averaging.
    const std::vector<double> odd = {9, 1, 4};
    EXPECT_DOUBLE_EQ(FrameTimeSummary::Of(odd, scratch).MedianMs, 4.0);
    EXPECT_EQ(FrameTimeSummary::Of({}, scratch).Frames, 0);
}

platform::TextRun SpriteRun(std::string asset, std::string name, int index) {
    platform::TextRun run;
    run.kind = platform::TextRun::Kind::Sprite;
    run.spriteAsset = std::move(asset);
    run.spriteName = std::move(name);
    run.spriteIndex = index;
    return run;
}

TEST(InlineSpriteResolver, NamesLeadToIconFilesUnlessMappedOtherwise) {
    InlineSpriteResolver resolver("/game/content");
    struct Case {
        platform::TextRun run;
        std::filesystem::path file;
    };
    // Index 0 adds no suffix and index 2 adds "_2"; a sprite given by name uses the name alone,
    // and one with neither has no file.
    const Case cases[] = {
        {SpriteRun("CashIcon", "", 0), "/game/content/sprites/icons/CashIcon.png"},
        {SpriteRun("", "ClockIcon", -1), "/game/content/sprites/icons/ClockIcon.png"},
        {SpriteRun("Stars", "", 2), "/game/content/sprites/icons/Stars_2.png"},
        {SpriteRun("", "", 3), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolver.FileOf(c.run), c.file) << c.file;
    }

    resolver.Map("CashIcon", 0, "/elsewhere/coin.png");
    resolver.Map("", 3, "/elsewhere/three.png");
    EXPECT_EQ(resolver.FileOf(cases[0].run), "/elsewhere/coin.png");
    EXPECT_EQ(resolver.FileOf(cases[3].run), "/elsewhere/three.png");
    // Other indices of a mapped asset keep their default files.
    EXPECT_EQ(resolver.FileOf(SpriteRun("CashIcon", "", 1)),
              "/game/content/sprites/icons/CashIcon_1.png");
}

}  // namespace
}  // namespace bellhop::app::testing
