/*
 * Renders text, rectangles and images through the UI painter over a black frame, then reads the
 * frame back and judges it by counting bright pixels. The fixture clears to black and hands each
 * test's drawing callback to the frame with an empty render list, so the counts measure the
 * painter's output alone. Tests compare a count inside a measured or chosen rectangle with a
 * minimum, an exact area, or the count over the whole frame. The parameterised fills run the same
 * checks on images and plain rectangles.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "WindowFixture.h"
#include "app/render/Texture.h"
#include "app/render/UiPainter.h"
#include "platform/BellhopError.h"

namespace bellhop::app::testing {
namespace {

// UI over a black frame: anything bright was drawn by the painter.
class UiPainterTest : public WindowFixture {
protected:
    // A skip or fatal failure in the base set-up only returns from that function, so it is checked
    // again here before the renderer is used.
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        RenderEnvironment black;
        black.ClearColour = {0, 0, 0, 1};
        _renderer->SetEnvironment(black);
    }
    // The same string that the text and clipping tests measure and draw; keep them in step.
    std::vector<std::string> FontTexts() const override { return {"现金 123"}; }

    Image Draw(const std::function<void(UiPainter&)>& drawUi) {
        return DrawFrame(RenderList{}, DefaultCamera(), drawUi);
    }

    // Both edges are truncated to whole pixels and the far one is excluded: X 200 with width 33.5
    // covers columns 200 to 232. Rectangles that share an edge therefore never count a pixel
    // twice. Nothing is clamped, so the rectangle must lie within the image.
    static int CountBright(const Image& image, const UiRect& rect) {
        int count = 0;
        for (int y = static_cast<int>(rect.Y); y < static_cast<int>(rect.Y + rect.Height); ++y) {
            for (int x = static_cast<int>(rect.X); x < static_cast<int>(rect.X + rect.Width); ++x) {
                // Green alone decides, so the fills' tint (0.2, 1.0, 0.4) counts as bright
                // although its red is low.
                if (image.At(x, y).g > 128) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(UiPainterTest, TextLightsPixelsInsideItsMeasuredBoxOnly) {
    const float size = 40.0f;
    const glm::vec2 at(200.0f, 150.0f);
    const glm::vec2 box = _fonts->Measure("现金 123", size);
    const glm::vec2 cash = _fonts->Measure("现金", size);
    const Image image =
        Draw([&](UiPainter& painter) { painter.DrawText("现金 123", at, size, glm::vec4(1.0f)); });

    // Each of the two CJK characters, then the digits, has ink of its own.
    const float half = cash.x * 0.5f;
    // Splitting the measured width in two relies on both characters having the same advance.
    EXPECT_GT(CountBright(image, {at.x, at.y, half, size}), 60);
    EXPECT_GT(CountBright(image, {at.x + half, at.y, half, size}), 60);
    EXPECT_GT(CountBright(image, {at.x + cash.x, at.y, box.x - cash.x, size}), 60);
    const int inside = CountBright(image, {at.x, at.y, box.x, box.y});
    const int everywhere = CountBright(image, {0, 0, kWidth, kHeight});
    // The box is part of the frame, so equal counts mean that no bright pixel lies outside it.
    EXPECT_EQ(inside, everywhere);
}

// Kerned Latin text with descenders, at the sizes the screens use: the ink
// stays inside the box the atlas measures (layout and clipping work from
// it), and the descenders below the baseline are drawn.
TEST_F(UiPainterTest, KernedLatinTextWithDescendersStaysInItsMeasuredBox) {
    const std::string text = "AVTo gjpqy";
    // At size 16 the descender strip checked below starts at 150 + 14 = 164 and is two rows high.
    for (float size : {16.0f, 24.0f, 36.0f, 52.0f, 64.0f}) {
        const glm::vec2 at(100.0f, 150.0f);
        const glm::vec2 box = _fonts->Measure(text, size);
        const Image image =
            Draw([&](UiPainter& painter) { painter.DrawText(text, at, size, glm::vec4(1.0f)); });
        const int inside = CountBright(image, {at.x, at.y, box.x, box.y});
        // Without this, a frame with no text at all would pass the next check as 0 == 0.
        EXPECT_GT(inside, 0) << size;
        EXPECT_EQ(inside, CountBright(image, {0, 0, kWidth, kHeight})) << "at " << size << " px";
        // The bottom eighth of the line holds only descenders.
        EXPECT_GT(CountBright(image, {at.x, at.y + size * 0.875f, box.x, size * 0.125f}), 0)
            << "at " << size << " px";
    }
}

TEST_F(UiPainterTest, ClippingCutsTextAndRectangles) {
    const glm::vec2 at(200.0f, 150.0f);
    const glm::vec2 box = _fonts->Measure("现金 123", 40.0f);
    const UiRect leftHalf{at.x, at.y, box.x * 0.5f, box.y};
    const Image image = Draw([&](UiPainter& painter) {
        painter.PushClip(leftHalf);
        painter.DrawText("现金 123", at, 40.0f, glm::vec4(1.0f));
        // Lies wholly outside the clip, so none of it may appear.
        painter.FillRect({0, 0, 100, 100}, glm::vec4(1.0f));
        painter.PopClip();
        painter.FillRect({600, 400, 50, 50}, glm::vec4(1.0f));
    });
    EXPECT_GT(CountBright(image, leftHalf), 60);
    // When the clip edge falls inside a pixel, that column is counted here and has to stay dark
    // too.
    EXPECT_EQ(CountBright(image, {at.x + box.x * 0.5f, at.y, box.x * 0.5f, box.y}), 0);
    EXPECT_EQ(CountBright(image, {0, 0, 100, 100}), 0);
    // The clip ends with PopClip.
    EXPECT_EQ(CountBright(image, {600, 400, 50, 50}), 2500);
}

// One fill and where to look for it. `lit` and `unlit` are offsets from the rectangle's top left
// corner, and those of the partial fills keep 10 pixels away from the fill's edge, so its exact
// rounding doesn't matter.
struct FillCase {
    const char* name;
    bool textured;
    ImageFill fill;
    UiRect lit;  // within the 200x200 rectangle at (400, 200)
    UiRect unlit;
};

// Test names in CTest show the case's name, not its bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes only the parameter interface, because the fixture already brings the test base class that
// TestWithParam would add a second time.
class UiPainterFillTest : public UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiPainterFillTest, AFillAmountCoversItsShareOfTheRectangle) {
    // Four by four pixels of four channels, all white, so the image shows the plain tint and both
    // branches can be held to the same counts.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    const Texture texture = Texture::FromPixels(4, 4, white);
    const UiRect rect{400, 200, 200, 200};
    const Image image = Draw([&](UiPainter& painter) {
        if (GetParam().textured) {
            painter.DrawImage(texture, rect, glm::vec4(0.2f, 1.0f, 0.4f, 1.0f), GetParam().fill);
        } else {
            painter.FillRect(rect, glm::vec4(0.2f, 1.0f, 0.4f, 1.0f), GetParam().fill);
        }
    });
    // The tolerance of 0.02 is 800 of the 40000 pixels, or four full columns: a half fill may
    // light about 19200 to 20800.
    const float covered = static_cast<float>(CountBright(image, rect)) / (200.0f * 200.0f);
    EXPECT_NEAR(covered, GetParam().fill.Amount, 0.02f);
    auto offset = [&](UiRect r) { return UiRect{rect.X + r.X, rect.Y + r.Y, r.Width, r.Height}; };
    // Every pixel of the region must be bright, for example 80 x 180 = 14400, so `lit` needs
    // whole-number sizes.
    EXPECT_EQ(CountBright(image, offset(GetParam().lit)),
              static_cast<int>(GetParam().lit.Width * GetParam().lit.Height));
    EXPECT_EQ(CountBright(image, offset(GetParam().unlit)), 0);
    // Nothing spills out of the rectangle.
    EXPECT_EQ(CountBright(image, {0, 0, kWidth, kHeight}), CountBright(image, rect));
}

// The radial cases expect a clockwise sweep from the top: a quarter lights the upper right, a half
// the whole right side. The full image has no dark part, so its `unlit` region sits just left of
// the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiPainterFillTest,
    ::testing::Values(FillCase{"ImageHalfFromLeft",
                               true,
                               ImageFill::Horizontal(0.5f),
                               {10, 10, 80, 180},
                               {110, 10, 80, 180}},
                      FillCase{"RectHalfFromLeft",
                               false,
                               ImageFill::Horizontal(0.5f),
                               {10, 10, 80, 180},
                               {110, 10, 80, 180}},
                      FillCase{"ImageHalfFromBottom",
                               true,
                               ImageFill::Vertical(0.5f),
                               {10, 110, 180, 80},
                               {10, 10, 180, 80}},
                      FillCase{"ImageRadialHalf",
                               true,
                               ImageFill::Radial(0.5f),
                               {110, 10, 80, 180},
                               {10, 10, 80, 180}},
                      FillCase{"ImageRadialQuarter",
                               true,
                               ImageFill::Radial(0.25f),
                               {110, 10, 80, 80},
                               {10, 10, 80, 180}},
                      FillCase{"ImageFull", true, ImageFill{}, {0, 0, 200, 200}, {-10, 0, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the painter directly instead of through Draw, so no UI frame is open; the refused call must
// not leave one open either.
TEST_F(UiPainterTest, DrawingOutsideAUiFrameIsAnError) {
    EXPECT_THROW(_ui->Painter().FillRect({0, 0, 10, 10}, glm::vec4(1.0f)), platform::BellhopError);
    EXPECT_FALSE(_ui->Painter().InFrame());
}

}  // namespace
}  // namespace bellhop::app::testing
