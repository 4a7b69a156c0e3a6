// RecyclableScrollList.h — a scroll view over many rows that keeps cells only for the rows in
// view: rows leaving the view hand their cells to rows entering it, and bindCell fills a cell
// with its row. The list owns its content's anchors and size; put no layout group on it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class RecyclableScrollList : public ScrollRect {
public:
    Prefab cellTemplate;           // a UI template; its root's size gives the row extent
    float cellSize = 0;            // row extent along the scroll axis; 0: the template's
    float spacing = 0;
    float paddingStart = 0, paddingEnd = 0;   // top and bottom, or left and right
    int extraCells = 1;            // rows kept ready beyond each edge of the view
    std::function<int()> itemCount;
    std::function<void(SceneObject& cell, int index)> bindCell;

    // Recounts the rows, resizes the content and binds every shown cell again.
    void ReloadData();
    // Binds the shown cells again without recounting.
    void RefreshCells();
    // Scrolls so that row `index` starts at the start of the view (as far as the content allows).
    void ScrollToIndex(int index);

    int ItemCount() const { return count_; }
    int CellCount() const { return int(cells_.size()); }   // cells made so far
    SceneObject* CellForIndex(int index) const;             // nullptr when the row is not shown
    int ScrollAxis() const { return vertical ? 1 : 0; }
    float RowExtent() const;

private:
    void OnContentMoved() override;
    void Place(bool rebindAll);
    SceneObject* MakeCell();
    float ScrollPosition() const;   // how far the content has scrolled from its start

    struct Cell {
        Handle<SceneObject> object;
        int index = -1;
    };
    std::vector<Cell> cells_;
    int count_ = 0;
    bool loaded_ = false, warnedBind_ = false;
    float templateExtent_ = 0;
};

}  // namespace engine
