/*
 * Shows a long list through a small pool of cells. ReloadData counts the rows and sizes the
 * content for all of them, so the base class scrolls it like ordinary content. Place then turns
 * the scroll position into a range of rows, frees the cells outside it and binds free cells to
 * rows that lack one; an index of -1 marks a free cell. Content movement reaches Place through
 * OnContentMoved, which loads the list first if nothing has yet.
 */
#include "engine/ui/RecyclableScrollList.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"

namespace engine {

float RecyclableScrollList::RowExtent() const {
    if (cellSize > 0) return cellSize;
    return templateExtent_ > 0 ? templateExtent_ : 100.0f;
}

// Vertical content hangs from the top, so its y rises as the list scrolls; horizontal content
// starts at the left, so its x falls and is negated. The result is negative while the content is
// pulled past its start.
float RecyclableScrollList::ScrollPosition() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    return ScrollAxis() == 1 ? c->AnchoredPosition().y : -c->AnchoredPosition().x;
}

SceneObject* RecyclableScrollList::CellForIndex(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index && c.object) return c.object.Get();
    return nullptr;
}

SceneObject* RecyclableScrollList::MakeCell() {
    RectTransform* c = content.Get();
    if (!c) return nullptr;
    if (!cellTemplate.build) {
        Log::Error("RecyclableScrollList {0}: missing cell template", Name());
        return nullptr;
    }
    Prefab ui = cellTemplate;
    ui.uiRoot = true;
    SceneObject& cell = GetSceneObject().GetEngine().Instantiate(ui, c);
    // Measured while the new cell still has the template's size, because Place overwrites that
    // size later.
    if (templateExtent_ <= 0)
        if (auto* rt = cell.GetRectTransform()) templateExtent_ = ScrollAxis() == 1 ? rt->Size().y : rt->Size().x;
    cells_.push_back({Handle<SceneObject>(&cell), -1});
    return &cell;
}

void RecyclableScrollList::ReloadData() {
    loaded_ = true;
    count_ = itemCount ? std::max(0, itemCount()) : 0;
    if (!itemCount) Log::Warning("RecyclableScrollList {0}: no item count; the list is empty", Name());
    RectTransform* c = content.Get();
    if (!c) {
        Log::Error("RecyclableScrollList {0}: missing content", Name());
        return;
    }
    if (cells_.empty() && count_ > 0 && cellSize <= 0) MakeCell();   // learn the template's extent
    float stride = RowExtent() + spacing;
    // The last row has no gap after it: 10 rows of 100 with spacing 10 and padding 5 + 5 give 10 +
    // 1100 - 10 = 1100.
    float total = paddingStart + paddingEnd + (count_ > 0 ? float(count_) * stride - spacing : 0);
    if (ScrollAxis() == 1) {
        c->SetAnchors({0, 1}, {1, 1});
        // ScrollPosition relies on this pivot and these anchors: with the top edge pinned, the
        // anchored y is the distance scrolled.
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, total});
    } else {
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({total, 0});
    }
    Place(true);
}

void RecyclableScrollList::RefreshCells() {
    if (!loaded_) {
        ReloadData();
        return;
    }
    Place(true);
}

void RecyclableScrollList::ScrollToIndex(int index) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return;
    if (!loaded_) ReloadData();
    int axis = ScrollAxis();
    float view = axis == 1 ? v->GetRect().height : v->GetRect().width;
    float total = axis == 1 ? c->Size().y : c->Size().x;
    float want = paddingStart + float(std::clamp(index, 0, std::max(count_ - 1, 0))) * (RowExtent() + spacing);
    // Rows near the end cannot reach the start of the view: with a total of 1100 and a view of
    // 300, a wish for 995 becomes 800.
    want = std::clamp(want, 0.0f, std::max(0.0f, total - view));
    // Otherwise leftover inertia or a page snap would carry the content away from the row.
    StopMovement();
    Vector2 p = c->AnchoredPosition();
    if (axis == 1) p.y = want;
    else p.x = -want;
    c->SetAnchoredPosition(p);
    Place(false);
}

void RecyclableScrollList::OnContentMoved() {
    if (!loaded_) ReloadData();
    else Place(false);
}

void RecyclableScrollList::Place(bool rebindAll) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return;
    std::erase_if(cells_, [](const Cell& cell) { return !cell.object; });
    int axis = ScrollAxis();
    float stride = RowExtent() + spacing;
    float view = axis == 1 ? v->GetRect().height : v->GetRect().width;
    float scrolled = ScrollPosition();
    // An empty range: with no rows, every cell is freed below and the binding loop does not run.
    int first = 0, last = -1;
    if (count_ > 0 && stride > 0) {
        // With padding 5, stride 110, view 300, one extra cell and 250 scrolled, this gives
        // floor(2.2) - 1 = 1 and floor(4.9) + 1 = 5. Pulling past either end gives rows that do
        // not exist, hence the clamps.
        first = int(std::floor((scrolled - paddingStart) / stride)) - extraCells;
        last = int(std::floor((scrolled + view - paddingStart) / stride)) + extraCells;
        first = std::clamp(first, 0, count_ - 1);
        last = std::clamp(last, 0, count_ - 1);
    }
    // Free the cells of rows that left the range (all of them when rebinding).
    for (Cell& cell : cells_)
        if (rebindAll || cell.index < first || cell.index > last) cell.index = -1;
    for (int row = first; row <= last; ++row) {
        if (CellForIndex(row)) continue;
        Cell* slot = nullptr;
        for (Cell& cell : cells_)
            if (cell.index < 0) { slot = &cell; break; }
        if (!slot) {
            if (!MakeCell()) return;
            // MakeCell appends to cells_, which may move its storage, so the pointer is taken only
            // afterwards.
            slot = &cells_.back();
        }
        slot->index = row;
        SceneObject& o = *slot->object;
        if (!o.ActiveSelf()) o.SetActive(true);
        if (RectTransform* rt = o.GetRectTransform()) {
            float at = paddingStart + float(row) * stride;
            if (axis == 1) {
                rt->SetAnchors({0, 1}, {1, 1});
                rt->SetPivot({0.5f, 1});
                rt->SetSizeDelta({0, RowExtent()});
                rt->SetAnchoredPosition({0, -at});
            } else {
                rt->SetAnchors({0, 0}, {0, 1});
                rt->SetPivot({0, 0.5f});
                rt->SetSizeDelta({RowExtent(), 0});
                rt->SetAnchoredPosition({at, 0});
            }
        }
        if (bindCell) {
            // The binder is caller code and may destroy the cell, so a handle tells whether it
            // survived. An exception is logged and the remaining rows still get bound.
            Handle<SceneObject> keep(&o);
            try {
                bindCell(o, row);
            } catch (const std::exception& e) {
                Log::Error("[Exception]{0}", e.what());
            }
            if (!keep) return;   // the binder destroyed its cell; the next move recovers
        } else if (!warnedBind_) {
            warnedBind_ = true;
            Log::Warning("RecyclableScrollList {0}: no bindCell; cells stay as made", Name());
        }
    }
    // Hiding comes last so that a cell passed from one row to another in this pass is not switched
    // off and on again.
    for (Cell& cell : cells_)
        if (cell.index < 0 && cell.object && cell.object->ActiveSelf()) cell.object->SetActive(false);
}

}  // namespace engine
