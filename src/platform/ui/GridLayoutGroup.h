#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class RectTransform;

// Lays out the active children (those with a RectTransform) in a grid of
// equal cells, in child order, filling rows (or columns) from the start
// corner. Each child is pinned to the parent's top-left corner and sized to
// a cell. Canvases run the layout every late frame.
class GridLayoutGroup : public Component, public ILayoutController {
public:
    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next.
    Axis startAxis = Axis::Horizontal;
    // Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Flexible fits as many cells per row as the width allows.
    Constraint constraint = Constraint::Flexible;
    // Columns (or rows) of a fixed constraint; at least 1.
    int32_t constraintCount = 2;

    void ApplyLayout() override;

private:
    // Reused between passes: layout runs every frame.
    std::vector<RectTransform*> _children;
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr std::string_view TypeName = "Corner";
    static constexpr EnumEntry<GridLayoutGroup::Corner> Entries[] = {
        {GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
        {GridLayoutGroup::Corner::UpperRight, "UpperRight"},
        {GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
        {GridLayoutGroup::Corner::LowerRight, "LowerRight"},
    };
};

template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr std::string_view TypeName = "Axis";
    static constexpr EnumEntry<GridLayoutGroup::Axis> Entries[] = {
        {GridLayoutGroup::Axis::Horizontal, "Horizontal"},
        {GridLayoutGroup::Axis::Vertical, "Vertical"},
    };
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::string_view TypeName = "Constraint";
    static constexpr EnumEntry<GridLayoutGroup::Constraint> Entries[] = {
        {GridLayoutGroup::Constraint::Flexible, "Flexible"},
        {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
        {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"},
    };
};

}  // namespace bellhop::platform
