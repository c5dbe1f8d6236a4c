/*
 * Places the object's active children in a grid of equal cells. The constraint, or the room
 * available, sets columns and rows; these are cut down to what the children fill, the resulting
 * block is aligned inside the padding, and each child gets its cell in order. Every run overwrites
 * the children's anchors, size and position, so values set on them by hand do not last.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("padding", &GridLayoutGroup::padding);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("childAlignment", &GridLayoutGroup::childAlignment);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {

int CeilDiv(int count, int per) {
    // Rounds up: 7 children at 3 per line need (7 + 2) / 3 = 3 lines.
    return per > 0 ? (count + per - 1) / per : 0;
}

// How many cells fit along an axis of this length.
int Fit(float length, float padding, float cell, float spacing) {
    if (cell + spacing <= 0.0f) {
        return INT_MAX;
    }
    // A row of n cells has only n - 1 gaps, hence the added spacing. A length of 310 with padding
    // 20, cell 90 and spacing 10 gives 300 / 100 = 3; the 0.001 keeps such an exact fit from being
    // floored to 2.
    return std::max(
        1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::ApplyLayout() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) {
        return;
    }
    std::vector<RectTransform*>& children = _children;
    children.clear();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->isDestroyed()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    glm::vec2 size = self->size();
    int columns = 1;
    int rows = 1;
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            rows = CeilDiv(count, columns);
            break;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = CeilDiv(count, rows);
            break;
        case Constraint::Flexible:
            columns = Fit(size.x, static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
            rows = Fit(size.y, static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
            break;
    }

    bool horizontal = startAxis == Axis::Horizontal;
    int perLine = horizontal ? columns : rows;
    // Lines that stay empty are left out, so alignment works on the cells in use: two children in
    // a row with room for five make a block two columns wide.
    int usedColumns = horizontal ? std::clamp(columns, 1, count)
                                 : std::clamp(columns, 1, CeilDiv(count, perLine));
    int usedRows =
        horizontal ? std::clamp(rows, 1, CeilDiv(count, perLine)) : std::clamp(rows, 1, count);

    glm::vec2 block(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                    usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    // The index splits by thirds: 5 gives x = 2 * 0.5 = 1 and y = 1 * 0.5 = 0.5, the right edge at
    // mid-height.
    int anchor = static_cast<int>(childAlignment);
    glm::vec2 alignment(static_cast<float>(anchor % 3) * 0.5f,
                        static_cast<float>(anchor / 3) * 0.5f);
    // Offsets from the top-left corner, x to the right and y downwards.
    glm::vec2 start(static_cast<float>(padding.left) +
                        (size.x - block.x - static_cast<float>(padding.horizontal())) * alignment.x,
                    static_cast<float>(padding.top) +
                        (size.y - block.y - static_cast<float>(padding.vertical())) * alignment.y);

    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = horizontal ? i % perLine : i / perLine;
        int row = horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns only: of three, column 0 becomes 2.
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        glm::vec2 inset(start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                        start.y + (cellSize.y + spacing.y) * static_cast<float>(row));
        RectTransform& child = *children[static_cast<size_t>(i)];
        child.anchorMin = glm::vec2(0.0f, 1.0f);
        child.anchorMax = glm::vec2(0.0f, 1.0f);
        child.sizeDelta = cellSize;
        // Turns the downward inset into an upward y and moves from the cell's corner to the
        // child's pivot: inset (110, 10), cell 100 by 50 and pivot (0.5, 0.5) give (160, -35).
        child.SetAnchoredPosition(glm::vec2(inset.x + cellSize.x * child.pivot.x,
                                            -inset.y - cellSize.y * (1.0f - child.pivot.y)));
    }
}

}  // namespace bellhop::platform
