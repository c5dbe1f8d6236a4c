/*
 * Verifies how anchors, pivot, offsets and scale turn into rectangles, and how a RectTransform and
 * its Transform keep each other up to date. The first tests use a bare parent and child to check
 * the arithmetic alone. Later ones use a live canvas, where the screen size sets a scale factor
 * and world rectangles are in screen pixels. Rectangles can be read straight after a field
 * changes, but Transform positions are compared only after a frame or a forced canvas update has
 * synchronised them. A world-space canvas is the exception to pixel units: its rectangles stay in
 * canvas units and are converted separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiTestScene.h"

namespace bellhop::platform::testing {
namespace {

// One set of anchors, pivot, position and size with the resulting rectangle. Anchors are fractions
// of the parent, while anchoredPosition and sizeDelta are in units.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    Rect expected;  // inside a 1000x500 parent whose corner is at (0, 0)
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, ComputesWorldRectFromParent) {
    const RectCase& c = GetParam();
    GameObject root("Root");
    auto* parent = root.AddComponent<RectTransform>();
    // Puts the parent's bottom-left corner at the origin. With the default centred pivot the
    // corner would be at (-500, -250) and the expected values would all shift.
    parent->pivot = glm::vec2(0.0f);
    parent->sizeDelta = {1000.0f, 500.0f};
    GameObject* child = root.CreateChild("Child");
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;

    ExpectRectNear(rect->worldRect(), c.expected);
    // The local rectangle has its origin at the pivot, so a width of 100 with pivot 0.5 starts at
    // x = -50 wherever the child is placed.
    EXPECT_NEAR(rect->rect().x, -c.pivot.x * c.expected.width, 1e-3f)
        << "local rect is pivot-relative";
}

// The size is the anchor span times the parent size plus sizeDelta, and the pivot sits at the same
// fraction of the anchor span, moved by anchoredPosition. In StretchOffCentre the width is 1000 -
// 20 = 980 and the pivot is at 500 + 30 = 530, so the left edge is 530 - 490 = 40. In
// StretchedAndGrown the horizontal anchors coincide, so sizeDelta alone gives the width of 200,
// while the height is 500 + 10 = 510 and hangs over the parent by 5 on both sides.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectLayout,
    ::testing::Values(
        RectCase{"CentredPoint",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 50},
                 {450, 225, 100, 50}},
        RectCase{"BottomLeftPoint", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        RectCase{"TopRightPivotAtCorner",
                 {1, 1},
                 {1, 1},
                 {1, 1},
                 {-10, -10},
                 {100, 50},
                 {890, 440, 100, 50}},
        RectCase{"TopRightPivotCentred",
                 {1, 1},
                 {1, 1},
                 {0.5f, 0.5f},
                 {-60, -35},
                 {100, 50},
                 {890, 440, 100, 50}},
        RectCase{"StretchWithInsets",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {0, 0},
                 {-20, -40},
                 {10, 20, 980, 460}},
        RectCase{"StretchOffCentre",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {30, 0},
                 {-20, -40},
                 {40, 20, 980, 460}},
        RectCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420, 1000, 80}},
        RectCase{"MiddleColumnPivotLowerLeft",
                 {0.25f, 0},
                 {0.75f, 1},
                 {0, 0},
                 {5, 5},
                 {0, 0},
                 {255, 5, 500, 500}},
        RectCase{"StretchedAndGrown",
                 {0.5f, 0},
                 {0.5f, 1},
                 {0.5f, 0.5f},
                 {0, 0},
                 {200, 10},
                 {400, -5, 200, 510}}),
    [](const auto& info) { return std::string(info.param.name); });

// A separate fixture name groups these tests while reusing the live canvas scene unchanged.
class RectTransformInCanvas : public UiTestScene {};

TEST_F(RectTransformInCanvas, CanvasScaleAndTransformScaleReachScreenPixels) {
    Screen::SetSize(540, 960);  // half the reference resolution
    GameObject* button = canvasObject->CreateChild("Button");
    auto* rect = button->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(1.0f);
    rect->anchoredPosition = {-20.0f, -20.0f};
    rect->sizeDelta = {200.0f, 100.0f};
    // The scale is 540 / 1080 = 0.5, so the inset of 20 becomes 10 pixels and the pivot lands on
    // (530, 950). The size of 200x100 becomes 100x50, extending left and down from there.
    ExpectRectNear(rect->worldRect(), {430, 900, 100, 50});

    // A press animation scales the Transform about the pivot, children too.
    GameObject* icon = button->CreateChild("Icon");
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->sizeDelta = {100.0f, 100.0f};
    ExpectRectNear(iconRect->worldRect(), {455, 900, 50, 50});
    button->transform()->SetLocalScale(glm::vec3(0.5f));
    // The pivot at (530, 950) stays fixed while the size halves, giving 530 - 50 = 480 and 950 -
    // 25 = 925.
    ExpectRectNear(rect->worldRect(), {480, 925, 50, 25});
    // The icon's centre was 50 left of and 25 below the button's pivot, and both distances halve
    // along with its size. The centre moves to (505, 937.5), and half of 25 to the left gives
    // 492.5.
    ExpectRectNear(iconRect->worldRect(), {492.5f, 925, 25, 25});
}

// The parent is stretched, scaled and off the origin, and the knob's pivot differs from its
// anchor, so SetPosition has to undo the whole chain to reach the requested pixel.
TEST_F(RectTransformInCanvas, SetPositionPlacesThePivotOnAScreenPoint) {
    Screen::SetSize(540, 960);
    GameObject* parent = canvasObject->CreateChild("Parent");
    auto* parentRect = parent->AddComponent<RectTransform>();
    parentRect->anchorMin = {0.0f, 0.0f};
    parentRect->anchorMax = {1.0f, 0.5f};
    parentRect->sizeDelta = glm::vec2(0.0f);
    parent->transform()->SetLocalScale(glm::vec3(2.0f));
    GameObject* knob = parent->CreateChild("Knob");
    auto* rect = knob->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.25f, 0.75f};

    rect->SetPosition({123.0f, 456.0f});
    glm::vec2 position = rect->position();
    EXPECT_NEAR(position.x, 123.0f, 1e-3f);
    EXPECT_NEAR(position.y, 456.0f, 1e-3f);
    // Local points are measured from the pivot, which now lies at (123, 456), so a point 10 pixels
    // to its right must read as x = 10.
    glm::vec2 local = rect->WorldToLocalPoint({123.0f + 10.0f, 456.0f});
    EXPECT_NEAR(local.x, 10.0f, 1e-4f) << "half-scale canvas x parent scale 2 = 1 pixel per unit";
}

// The steps build on each other: a later size starts from the offsets left by the earlier ones.
// The initial rectangle is 1080 - 40 = 1040 wide and 300 high, with its top at 1920.
TEST_F(RectTransformInCanvas, OffsetsAndSizeKeepTheOtherEdge) {
    GameObject* object = canvasObject->CreateChild("Content");
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {-40.0f, 300.0f};
    Rect before = rect->worldRect();

    // Lowering only the bottom offset by 200 grows the height from 300 to 500, and the top edge
    // must not move although both position and size change inside.
    rect->SetOffsetMin({rect->offsetMin().x, rect->offsetMin().y - 200.0f});
    Rect grown = rect->worldRect();
    EXPECT_NEAR(grown.yMax(), before.yMax(), 1e-3f);
    EXPECT_NEAR(grown.height, 500.0f, 1e-3f);

    rect->SetOffsetMax({rect->offsetMax().x - 60.0f, rect->offsetMax().y});
    EXPECT_NEAR(rect->worldRect().xMin(), before.xMin(), 1e-3f);
    EXPECT_NEAR(rect->worldRect().width, before.width - 60.0f, 1e-3f);

    // Sizing a stretched axis accounts for the parent's share.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800.0f);
    EXPECT_NEAR(rect->size().x, 800.0f, 1e-3f);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 330.0f);
    EXPECT_NEAR(rect->worldRect().yMax(), 1920.0f, 1e-3f) << "top pivot stays put";
    EXPECT_NEAR(rect->worldRect().height, 330.0f, 1e-3f);
}

// Covers both directions of the link between rectangle and Transform. The order of the steps
// matters, since the icon's offset from one step is the starting point of the next.
TEST_F(RectTransformInCanvas, TransformFollowsTheRectangleAndMovesIt) {
    Screen::SetSize(540, 960);
    GameObject* button = canvasObject->CreateChild("Button");
    auto* rect = button->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(1.0f);
    rect->anchoredPosition = {-20.0f, -20.0f};
    rect->sizeDelta = {200.0f, 100.0f};
    GameObject* icon = button->CreateChild("Icon");
    auto* iconRect = icon->AddComponent<RectTransform>();
    // Compares x and y only and ignores z, since the rectangle has no depth.
    auto near = [](glm::vec3 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };

    // The Transforms receive the computed pivot positions during the frame, so their positions are
    // not checked before it.
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(near(button->transform()->position(), {530.0f, 950.0f}));
    EXPECT_TRUE(near(icon->transform()->position(), {480.0f, 925.0f}));

    // A position tween or a script moves the Transform in screen pixels.
    icon->transform()->SetPosition({100.0f, 200.0f, 0.0f});
    EXPECT_NEAR(iconRect->position().x, 100.0f, 1e-3f) << "seen before any sync";
    world.Frame(1.0f / 60.0f);
    // The frame turns the moved Transform back into an anchored position: the offset from the
    // button's centre in pixels, divided by the canvas scale, gives -760 units.
    EXPECT_NEAR(iconRect->anchoredPosition.x, (100.0f - 480.0f) / 0.5f, 1e-2f);
    EXPECT_TRUE(near(icon->transform()->position(), {100.0f, 200.0f}));

    // On a larger screen the button keeps its corner and the icon its offset.
    Screen::SetSize(1080, 1920);
    // At scale 1 the button's centre is at (960, 1850). The icon's stored offset of (-760, -1450)
    // units then gives (200, 400), so the offset survives in units and not in pixels.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(near(button->transform()->position(), {1060.0f, 1900.0f}));
    EXPECT_TRUE(near(icon->transform()->position(), {200.0f, 400.0f}));
    EXPECT_NEAR(iconRect->position().y, 400.0f, 1e-3f);

    // A local move is in canvas units; the setters win over an unsynced one.
    icon->transform()->SetLocalPosition(icon->transform()->localPosition() +
                                        glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(iconRect->position().x, 210.0f, 1e-3f);
    // Replaces the pending Transform move. If the update still applied that move afterwards, the
    // icon would not end on the button's centre.
    iconRect->SetAnchoredPosition({0.0f, 0.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(near(icon->transform()->position(), {960.0f, 1850.0f}));
}

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

// The factor is the width ratio to the power 1 - match times the height ratio to the power match.
// For 1920x1080 at 0.5 the ratios 1.778 and 0.5625 multiply to 1. The screen size is an argument,
// so the global Screen is left untouched.
TEST(CanvasScale, MatchesWidthOrHeightGeometrically) {
    GameObject object("Canvas");
    auto* canvas = object.AddComponent<Canvas>();
    canvas->referenceResolution = {1080.0f, 1920.0f};
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {{1920, 1080}, 0.5f, 1.0f},  // landscape: the two ratios cancel
        {{1920, 1080}, 1.0f, 1080.0f / 1920.0f},
        {{1920, 1080}, 7.0f, 1080.0f / 1920.0f},  // match is clamped
    };
    for (const ScaleCase& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    // A world-space canvas ignores both the screen size and the match value left over from the
    // loop.
    EXPECT_EQ(canvas->ScaleFactor({540, 960}), 1.0f);
}

// The label is a root object of the scene and not a child of the fixture's canvas, so the screen
// scale does not reach it.
TEST_F(RectTransformInCanvas, WorldSpaceCanvasIsItsOwnSizeInTheWorld) {
    GameObject* label = scene->CreateGameObject("PriceLabel");
    auto* rect = label->AddComponent<RectTransform>();
    rect->sizeDelta = {200.0f, 100.0f};
    auto* worldCanvas = label->AddComponent<Canvas>();
    worldCanvas->renderMode = Canvas::RenderMode::WorldSpace;
    label->transform()->SetPosition({10.0f, 3.0f, -2.0f});
    label->transform()->SetLocalScale(glm::vec3(0.01f));
    GameObject* text = Box(label, "Text", {0, 0, 50, 20});

    // The Transform's position and its scale of 0.01 do not enter the rectangle, which stays
    // centred on the pivot in canvas units.
    ExpectRectNear(rect->worldRect(), {-100, -50, 200, 100});
    ExpectRectNear(text->GetComponent<RectTransform>()->worldRect(), {-100, -50, 50, 20});
    // The conversion applies scale and then position: 10 - 100 x 0.01 = 9 and 3 - 50 x 0.01 = 2.5,
    // while z comes from the label alone.
    glm::vec3 corner = worldCanvas->CanvasToWorld({-100.0f, -50.0f});
    EXPECT_NEAR(corner.x, 9.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 2.5f, 1e-4f);
    EXPECT_NEAR(corner.z, -2.0f, 1e-4f);
}

}  // namespace
}  // namespace bellhop::platform::testing
