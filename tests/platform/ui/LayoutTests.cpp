/*
 * Checks where a grid puts its children and how an aspect ratio reshapes a rectangle, by comparing
 * world rectangles on a live canvas. The tests build objects and set the layout fields first, then
 * let ForceUpdateCanvases or a world frame run the layout, and read the rectangles last. The scene
 * fixture keeps the canvas scale at 1, so the expected numbers can be worked out directly in
 * canvas units. The parameterised tests cover the arithmetic, and a separate one covers what
 * successive frames do to added and moved children.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/GridLayoutGroup.h"

namespace bellhop::platform::testing {
namespace {

// One grid setup and the cells it must yield. The start corner and axis decide which cell a child
// gets, while the alignment decides where the whole block of cells sits inside the padding.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Columns or rows depending on the constraint. The Flexible case passes 0 because the number
    // of columns follows from the available width.
    int constraintCount;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    // Bottom-left corners of the cells of the active children, in order,
    // inside a 350x400 content whose bottom-left corner is at (0, 0).
    std::vector<glm::vec2> cells;
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayout : public UiTestScene, public ::testing::WithParamInterface<GridCase> {};

// Cells 100x100, spacing 10, padding left 5, top 5, right 15, bottom 0;
// seven children of which the third is inactive.
TEST_P(GridLayout, PlacesActiveChildrenInCells) {
    const GridCase& c = GetParam();
    // The content's bottom-left corner coincides with the canvas corner at (0, 0), so world
    // rectangles can be compared with the content-relative cells without an offset.
    GameObject* content = Box(canvasObject, "Content", {0, 0, 350, 400});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.0f, 100.0f};
    grid->spacing = {10.0f, 10.0f};
    grid->padding = {.left = 5, .right = 15, .top = 5, .bottom = 0};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    std::vector<RectTransform*> active;
    for (int i = 0; i < 7; ++i) {
        // Children start anywhere, with any pivot: layout owns their place.
        GameObject* child = Box(content, "Slot" + std::to_string(i), {300, 300, 7, 9});
        child->GetComponent<RectTransform>()->pivot = {0.3f, 0.8f};
        // An inactive child must not leave a gap: Slot3 takes the third cell, so six cells are
        // expected for seven children.
        if (i == 2) {
            child->SetActive(false);
        } else {
            active.push_back(child->GetComponent<RectTransform>());
        }
    }

    // Runs the layout at once, without a world frame. Until then the children still have the
    // rectangles given to them by Box.
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(active.size(), c.cells.size());
    for (size_t i = 0; i < active.size(); ++i) {
        SCOPED_TRACE("active child " + std::to_string(i));
        ExpectRectNear(active[i]->worldRect(), {c.cells[i].x, c.cells[i].y, 100, 100});
    }
}

using G = GridLayoutGroup;
// In FromUpperRight the block is 2 x 100 + 10 = 210 wide and still starts at the left padding, x =
// 5, because the alignment is UpperLeft. Only the order changes: the first child takes the right
// column at 5 + 110 = 115 and the second goes to 5. Filling along the vertical axis with two rows
// puts six children in three columns, top to bottom within a column.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridLayout,
    ::testing::Values(
        // Rows from the top: y = 400 - 5 - 100 = 295, then 185.
        GridCase{"ThreeColumns",
                 G::Constraint::FixedColumnCount,
                 3,
                 G::Corner::UpperLeft,
                 G::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{5, 295}, {115, 295}, {225, 295}, {5, 185}, {115, 185}, {225, 185}}},
        // 350 wide fits three cells (5 + 3 x 100 + 2 x 10 + 15 = 340).
        GridCase{"FlexibleFitsWidth",
                 G::Constraint::Flexible,
                 0,
                 G::Corner::UpperLeft,
                 G::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{5, 295}, {115, 295}, {225, 295}, {5, 185}, {115, 185}, {225, 185}}},
        GridCase{"TwoRowsFillColumnsFirst",
                 G::Constraint::FixedRowCount,
                 2,
                 G::Corner::UpperLeft,
                 G::Axis::Vertical,
                 TextAnchor::UpperLeft,
                 {{5, 295}, {5, 185}, {115, 295}, {115, 185}, {225, 295}, {225, 185}}},
        GridCase{"FromUpperRight",
                 G::Constraint::FixedColumnCount,
                 2,
                 G::Corner::UpperRight,
                 G::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{115, 295}, {5, 295}, {115, 185}, {5, 185}, {115, 75}, {5, 75}}},
        // Two columns are 210 wide; centring spreads the 120 left over
        // (350 - 210 - 20 padding) evenly: 5 + 60.
        GridCase{"CentredBlock",
                 G::Constraint::FixedColumnCount,
                 2,
                 G::Corner::UpperLeft,
                 G::Axis::Horizontal,
                 TextAnchor::UpperCenter,
                 {{65, 295}, {175, 295}, {65, 185}, {175, 185}, {65, 75}, {175, 75}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither cell size, spacing nor padding is set here, so the expected rectangles depend on the
// defaults of 100x100 cells with no gaps: the first cell is at 300 - 100 = 200 and the next at
// 100.
TEST_F(UiTestScene, GridLayoutRunsInTheLateFrame) {
    GameObject* content = Box(canvasObject, "Content", {0, 0, 300, 300});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    GameObject* first = Box(content, "First", {50, 50, 10, 10});
    world.Frame(1.0f / 60.0f);
    ExpectRectNear(first->GetComponent<RectTransform>()->worldRect(), {0, 200, 100, 100});

    // A child added later is placed by the next frame, below the first.
    GameObject* second = Box(content, "Second", {50, 50, 10, 10});
    world.Frame(1.0f / 60.0f);
    ExpectRectNear(second->GetComponent<RectTransform>()->worldRect(), {0, 100, 100, 100});

    // The layout owns its cells: a child moved through its Transform goes back.
    first->transform()->SetPosition({700.0f, 900.0f, 0.0f});
    // The frame must discard the moved position, unlike for a rectangle outside a layout, where a
    // Transform move is kept.
    world.Frame(1.0f / 60.0f);
    ExpectRectNear(first->GetComponent<RectTransform>()->worldRect(), {0, 200, 100, 100});
    // Box sets the pivot to (0, 0), so the Transform position equals the bottom-left corner of the
    // cell.
    EXPECT_NEAR(first->transform()->position().y, 200.0f, 1e-3f) << "the pivot is the corner";
}

// One fitting mode with a width-to-height ratio and the rectangle it must produce.
struct FitterCase {
    const char* name;
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Rect expected;  // inside a 400x200 parent at (0, 0), child starts 300x100 centred
};

void PrintTo(const FitterCase& c, std::ostream* os) {
    *os << c.name;
}

class AspectFitter : public UiTestScene, public ::testing::WithParamInterface<FitterCase> {};

TEST_P(AspectFitter, ShapesTheRectangle) {
    const FitterCase& c = GetParam();
    GameObject* parent = Box(canvasObject, "Frame", {0, 0, 400, 200});
    GameObject* child = parent->CreateChild("Preview");
    auto* rect = child->AddComponent<RectTransform>();
    // Anchors and pivot keep their centred defaults, so the starting corner is ((400 - 300) / 2,
    // (200 - 100) / 2) = (50, 50), which is what mode None must leave alone.
    rect->sizeDelta = {300.0f, 100.0f};
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;

    Canvas::ForceUpdateCanvases();
    ExpectRectNear(rect->worldRect(), c.expected);
}

using Mode = AspectRatioFitter::AspectMode;
// The ratio is width divided by height. WidthControlsHeight keeps 300 and derives 300 / 2 = 150,
// centred at y = (200 - 150) / 2 = 25. Fitting takes the largest shape inside the parent, so ratio
// 4 gives 400x100. Enveloping takes the smallest shape that covers it, so ratio 4 needs 200 x 4 =
// 800 of width and starts at (400 - 800) / 2 = -200.
INSTANTIATE_TEST_SUITE_P(
    Modes, AspectFitter,
    ::testing::Values(
        FitterCase{"None", Mode::None, 2.0f, {50, 50, 300, 100}},
        FitterCase{"WidthControlsHeight", Mode::WidthControlsHeight, 2.0f, {50, 25, 300, 150}},
        FitterCase{"HeightControlsWidth", Mode::HeightControlsWidth, 2.0f, {100, 50, 200, 100}},
        FitterCase{"FitSquareInWideParent", Mode::FitInParent, 1.0f, {100, 0, 200, 200}},
        FitterCase{"FitWideInWideParent", Mode::FitInParent, 4.0f, {0, 50, 400, 100}},
        FitterCase{"EnvelopeSquare", Mode::EnvelopeParent, 1.0f, {0, -100, 400, 400}},
        FitterCase{"EnvelopeVeryWide", Mode::EnvelopeParent, 4.0f, {-200, 0, 800, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::platform::testing
