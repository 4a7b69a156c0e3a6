/*
 * Both components set their children's positions again on every LateUpdate, walking them in
 * sibling order, so a child that is shown, hidden or added changes the layout without any notice
 * being sent. Inactive children and those without a RectTransform take no slot and leave no gap.
 */
#include "modes/gun/ListPlacer.h"

namespace propbox {

void GridPlacer::LateUpdate() {
    engine::RectTransform* self = GetSceneObject().GetRectTransform();
    if (!self || columns < 1) return;
    int placed = 0;
    // Columns are centred on the element's middle: with the defaults the width is 2 * 480 + 24 =
    // 984, which puts the column centres at x = -252 and 252.
    float width = float(columns) * cellSize.x + float(columns - 1) * spacing.x;
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& o = child->GetSceneObject();
        engine::RectTransform* rt = o.GetRectTransform();
        if (!rt || !o.ActiveSelf()) continue;
        int row = placed / columns, column = placed % columns;
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta(cellSize);
        rt->SetAnchoredPosition({-width * 0.5f + cellSize.x * 0.5f + float(column) * (cellSize.x + spacing.x),
                                 -float(row) * (cellSize.y + spacing.y)});
        ++placed;
    }
    // Rounds up so that a part-filled last row counts: 5 children in 2 columns give 3 rows, a
    // height of 3 * 520 + 2 * 24 = 1608 before bottomPadding.
    int rows = (placed + columns - 1) / columns;
    float height = rows > 0 ? float(rows) * cellSize.y + float(rows - 1) * spacing.y + bottomPadding : 0;
    self->SetSizeDelta({self->SizeDelta().x, height});
}

// Measures first, since the starting x depends on the whole width. Children 100 and 60 wide with
// spacing 8 total 168, so x starts at -84 and the centres land at -34 and 54.
void RowPlacer::LateUpdate() {
    float total = 0;
    int count = 0;
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& o = child->GetSceneObject();
        engine::RectTransform* rt = o.GetRectTransform();
        if (!rt || !o.ActiveSelf()) continue;
        total += rt->Size().x;
        ++count;
    }
    if (count == 0) return;
    total += spacing * float(count - 1);
    float x = -total * 0.5f;
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& o = child->GetSceneObject();
        engine::RectTransform* rt = o.GetRectTransform();
        if (!rt || !o.ActiveSelf()) continue;
        float w = rt->Size().x;
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({x + w * 0.5f, 0});
        x += w + spacing;
    }
}

}  // namespace propbox
