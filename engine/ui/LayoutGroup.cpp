/*
 * Measures and places the children of rows, columns and grids, one axis per call: 0 is horizontal,
 * 1 vertical. Sizes reports what the group needs, while Arrange divides the size the group has now
 * and writes each child's offset and size through Place. The group's size on an axis must
 * therefore be settled before Arrange runs for it. A flexible grid also derives its row count from
 * its width, or its column count from its height, so that other axis has to be settled first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// A child whose size is not controlled reports its current size as both minimum and preferred with
// no flexible share, so the group neither shrinks nor stretches it.
LayoutSizes ChildSizes(const RectTransform& child, int axis, bool control, Vector2 ownSize) {
    if (control) return UILayout::Sizes(child, axis);
    float now = UILayout::CurrentSize(child, axis, ownSize);
    return {now, now, 0};
}

Vector2 OwnSizes(const Component& c) {
    const RectTransform* rt = uikind::AsRect(&c.GetTransform());
    return rt ? rt->Size() : Vector2{};
}

float OwnSize(const Component& c, int axis) { return AxisOf(OwnSizes(c), axis); }
}  // namespace

// ---- LayoutGroup ----------------------------------------------------------------------------

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    // Each call refills the same buffer and returns a reference to it, so a result must not be
    // kept across another call on this group.
    kids_.clear();
    for (Transform* t : GetTransform().Children())
        if (RectTransform* rt = uikind::AsRect(t); rt && UILayout::IsLayoutChild(*rt)) kids_.push_back(rt);
    return kids_;
}

// Reads the alignment as a cell of a three by three table, row by row: value 5 gives 1 across (5 %
// 3 = 2) and 0.5 down (5 / 3 = 1).
float LayoutGroup::AlignmentFraction(int axis) const {
    int i = int(childAlignment);
    return axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

// Pins both anchors to the left or top edge, so the size delta is the child's size outright and
// inset counts from that edge. Vertical positions are negative because y points up: inset 10, size
// 40 and pivot 0.5 give -(10 + 20) = -30. The other axis keeps its values.
void LayoutGroup::Place(RectTransform& child, int axis, float inset, float size) {
    Vector2 amin = child.AnchorMin(), amax = child.AnchorMax();
    SetAxis(amin, axis, axis == 0 ? 0.0f : 1.0f);
    SetAxis(amax, axis, axis == 0 ? 0.0f : 1.0f);
    child.SetAnchors(amin, amax);
    Vector2 sd = child.SizeDelta();
    SetAxis(sd, axis, size);
    child.SetSizeDelta(sd);
    Vector2 ap = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    SetAxis(ap, axis, axis == 0 ? inset + pivot.x * size : -(inset + (1 - pivot.y) * size));
    child.SetAnchoredPosition(ap);
}

// ---- rows and columns -----------------------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) const {
    const auto& kids = LayoutChildren();
    bool control = ControlsChildSize(axis);
    Vector2 own = control ? Vector2{} : OwnSizes(*this);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    LayoutSizes total{pad, pad, 0};
    // Sizes add up along the main axis, while across it the largest child decides. Padding 10,
    // children preferring 50 and 70 and spacing 5 prefer 135 along the row.
    if (axis == mainAxis_) {
        for (RectTransform* k : kids) {
            LayoutSizes s = ChildSizes(*k, axis, control, own);
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        }
        if (kids.size() > 1) {
            total.min += spacing * float(kids.size() - 1);
            total.preferred += spacing * float(kids.size() - 1);
        }
    } else {
        LayoutSizes widest;
        for (RectTransform* k : kids) {
            LayoutSizes s = ChildSizes(*k, axis, control, own);
            widest.min = std::max(widest.min, s.min);
            widest.preferred = std::max(widest.preferred, s.preferred);
            widest.flexible = std::max(widest.flexible, s.flexible);
        }
        total.min += widest.min;
        total.preferred += widest.preferred;
        total.flexible = widest.flexible;
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    const auto& kids = LayoutChildren();
    if (kids.empty()) return;
    const size_t n = kids.size();
    const bool control = ControlsChildSize(axis);
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float padEnd = axis == 0 ? padding.right : padding.bottom;
    const float align = AlignmentFraction(axis);
    const Vector2 own = OwnSizes(*this);
    const float size = AxisOf(own, axis);

    if (axis != mainAxis_) {
        float available = size - padStart - padEnd;
        for (RectTransform* k : kids) {
            float childSize;
            if (control) {
                LayoutSizes s = UILayout::Sizes(*k, axis);
                // A stretching child fills the room but never drops below its minimum. Otherwise,
                // with minimum 20 and preferred 60, room of 100, 40 or 10 gives 60, 40 or 20. The
                // inner max keeps the clamp's upper bound from falling below its lower one.
                childSize = (expand || s.flexible > 0) ? std::max(s.min, available)
                                                        : std::clamp(available, s.min, std::max(s.min, s.preferred));
            } else {
                childSize = UILayout::CurrentSize(*k, axis, own);
            }
            Place(*k, axis, padStart + (available - childSize) * align, childSize);
        }
        return;
    }

    // Along the main axis each child gets a slot between its minimum and preferred size, plus
    // a share of any room left by flexible weights; a child whose size is not controlled
    // keeps its size and sits in its slot by the alignment.
    auto& s = sizes_;
    s.assign(n, LayoutSizes{});
    float sumMin = 0, sumPref = 0, sumFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        s[i] = ChildSizes(*kids[i], axis, control, own);
        // Forced expansion gives every child a weight of at least 1, so all of them share spare
        // room while larger weights still count.
        if (expand) s[i].flexible = std::max(s[i].flexible, 1.0f);
        sumMin += s[i].min;
        sumPref += s[i].preferred;
        sumFlex += s[i].flexible;
    }
    float available = size - padStart - padEnd - spacing * float(n - 1);
    auto& slot = slots_;
    slot.assign(n, 0.0f);
    bool grows = available >= sumPref && sumFlex > 0;
    if (available < sumPref) {
        // Too little room shrinks all children by the same fraction: minimums of 100, preferred
        // sizes of 200 and room for 150 give t = 0.5, so a child of 40 to 100 gets 70. Below the
        // minimums t stays 0 and the row overflows. Equal sums would divide by zero, hence the
        // test.
        float t = sumPref > sumMin ? Mathf::Clamp01((available - sumMin) / (sumPref - sumMin)) : 0.0f;
        for (size_t i = 0; i < n; ++i) slot[i] = Mathf::LerpUnclamped(s[i].min, s[i].preferred, t);
    } else {
        float extra = available - sumPref;
        // Spare room is split by weight: 60 extra with weights 1 and 2 adds 20 and 40. Without
        // weights, slots stay at the preferred size.
        for (size_t i = 0; i < n; ++i) slot[i] = s[i].preferred + (sumFlex > 0 ? extra * s[i].flexible / sumFlex : 0);
    }
    float used = 0;
    for (float v : slot) used += v;
    // Growing slots use up all the room, so only slots that do not grow are shifted by the
    // alignment.
    float pos = padStart + (grows ? 0 : (available - used) * align);
    for (size_t i = 0; i < n; ++i) {
        float childSize = control ? slot[i] : UILayout::CurrentSize(*kids[i], axis, own);
        Place(*kids[i], axis, pos + (slot[i] - childSize) * align, childSize);
        pos += slot[i] + spacing;
    }
}

// ---- grid -----------------------------------------------------------------------------------

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    int n = std::max(count, 1);
    auto fit = [](float room, float cell, float gap) {
        float step = cell + gap;
        // The last cell needs no gap after it, so one gap is added to the room before dividing:
        // room 320, cell 100 and gap 10 give 330 / 110 = 3. The small constant keeps rounding from
        // losing a cell that just fits.
        return step > 0 ? std::max(1, int(std::floor((room + gap + 0.001f) / step))) : 1;
    };
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        // Rounds up so a partly filled row counts: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
        break;
    case Constraint::FixedRowCount:
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
        break;
    case Constraint::Flexible:
        if (startAxis == Axis::Horizontal) {
            columns = fit(OwnSize(*this, 0) - padding.Horizontal(), cellSize.x, spacing.x);
            rows = (n + columns - 1) / columns;
        } else {
            rows = fit(OwnSize(*this, 1) - padding.Vertical(), cellSize.y, spacing.y);
            columns = (n + rows - 1) / rows;
        }
        break;
    }
}

LayoutSizes GridLayoutGroup::Sizes(int axis) const {
    int n = int(LayoutChildren().size());
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float cell = AxisOf(cellSize, axis), gap = AxisOf(spacing, axis);
    auto span = [&](int cells) { return cells > 0 ? pad + float(cells) * cell + float(cells - 1) * gap : pad; };
    if (n == 0) return {pad, pad, 0};
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    if (axis == 0) {
        // The flexible direction does not ask for its current width, only for one column at least
        // and a nearly square grid by preference: 10 children prefer 4 columns.
        if (constraint == Constraint::Flexible && startAxis == Axis::Horizontal)
            return {span(1), span(int(std::ceil(std::sqrt(float(n))))), 0};
        return {span(columns), span(columns), 0};
    }
    if (constraint == Constraint::Flexible && startAxis == Axis::Vertical)
        return {span(1), span(int(std::ceil(std::sqrt(float(n))))), 0};
    return {span(rows), span(rows), 0};
}

void GridLayoutGroup::Arrange(int axis) {
    const auto& kids = LayoutChildren();
    if (kids.empty()) return;
    int n = int(kids.size());
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    // Counts the cells really occupied, so alignment places the visible block. Two children in a
    // grid five columns wide are aligned as a block of two.
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : (n + rows - 1) / rows;
    int usedRows = startAxis == Axis::Horizontal ? (n + usedColumns - 1) / usedColumns : std::min(rows, n);
    float cell = AxisOf(cellSize, axis), gap = AxisOf(spacing, axis);
    int cells = axis == 0 ? usedColumns : usedRows;
    float block = float(cells) * cell + float(cells - 1) * gap;
    float padStart = axis == 0 ? padding.left : padding.top;
    float available = OwnSize(*this, axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    float start = padStart + (available - block) * AlignmentFraction(axis);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With three cells per line, child 5 lands in column 2, row 1 when rows fill first, and in
        // column 1, row 2 when columns do.
        int col = startAxis == Axis::Horizontal ? i % usedColumns : i / usedRows;
        int row = startAxis == Axis::Horizontal ? i / usedColumns : i % usedRows;
        // Other start corners mirror the index: with three columns, column 0 becomes 2.
        if (fromRight) col = usedColumns - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        int index = axis == 0 ? col : row;
        // Grid children take the cell size whatever sizes they report themselves.
        Place(*kids[size_t(i)], axis, start + float(index) * (cell + gap), cell);
    }
}

}  // namespace engine
