// LayoutGroup.h — layout groups place the active children of their element (except those
// marked ignoreLayout) in a row, a column or a grid, anchored at the element's top-left, and
// size them from their min / preferred / flexible sizes where they control child sizes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Sizes of an element along one axis, as seen by layout.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAlign childAlignment = TextAlign::UpperLeft;   // where the children sit when they leave room

    // The children this group places, in child order.
    // The children this group places, in order (a buffer of the group's own, reused every
    // pass so a steady layout allocates nothing).
    const std::vector<RectTransform*>& LayoutChildren() const;
    // This group's own sizes along `axis` (0: x, 1: y), from its children's.
    virtual LayoutSizes Sizes(int axis) const = 0;
    // Places (and, where it controls them, sizes) the children along `axis`.
    virtual void Arrange(int axis) = 0;
    // Whether the group sets its children's size along `axis`.
    virtual bool ControlsChildSize(int axis) const = 0;

    // Fraction (0 start … 1 end) of the leftover room before the children along `axis`,
    // with x measured from the left and y from the top.
    float AlignmentFraction(int axis) const;
    // Puts `child` at `inset` from this element's left (x) or top (y) edge with `size`.
    static void Place(RectTransform& child, int axis, float inset, float size);
    mutable std::vector<RectTransform*> kids_;
    mutable std::vector<float> slots_;
    mutable std::vector<LayoutSizes> sizes_;
};

// Base of the row and column groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;   // give every child a flexible share

    LayoutSizes Sizes(int axis) const override;
    void Arrange(int axis) override;
    bool ControlsChildSize(int axis) const override { return axis == 0 ? childControlWidth : childControlHeight; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Sizes(int axis) const override;
    void Arrange(int axis) override;
    bool ControlsChildSize(int) const override { return true; }
    // Columns and rows used for `count` cells in the element's current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
