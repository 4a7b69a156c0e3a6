/*
 * Works out the world rectangle a sprite covers, and keeps one shared list of handles to the
 * renderers that want their picture made while hidden.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Rect SpriteWorldBounds(const SpriteData& d, const Matrix4x4& m, Vector2 at) {
    float ppu = d.pixelsPerUnit > 0 ? d.pixelsPerUnit : 100;
    // Pixels become world units: 200 pixels at 100 per unit is 2 wide, and a pivot of 0.5 spans it
    // from -1 to 1 around `at`.
    float w = float(d.pixelWidth) / ppu, h = float(d.pixelHeight) / ppu;
    float x0 = at.x - d.pivot.x * w, y0 = at.y - d.pivot.y * h;
    Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0 + w, y0, 0}), m.MultiplyPoint({x0, y0 + h, 0}),
                    m.MultiplyPoint({x0 + w, y0 + h, 0})};
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {
std::vector<Handle<SpriteRenderer>>& Prepared() {
    static std::vector<Handle<SpriteRenderer>> all;
    return all;
}
}  // namespace

void SpriteRenderer::NotePrepared() {
    if (!prepareHidden) return;
    auto& all = Prepared();
    // Dead handles are swept only when another renderer is noted, so a reader of the list can meet
    // one and must check it.
    std::erase_if(all, [](const Handle<SpriteRenderer>& h) { return !h; });   // the ones gone since
    if (std::none_of(all.begin(), all.end(), [this](const Handle<SpriteRenderer>& h) { return h.Get() == this; }))
        all.emplace_back(this);
}


const std::vector<Handle<SpriteRenderer>>& SpriteRenderer::PreparedHidden() { return Prepared(); }

Rect SpriteRenderer::WorldBounds() const {
    return sprite ? SpriteWorldBounds(*sprite, GetTransform().LocalToWorldMatrix()) : Rect{};
}

}  // namespace engine
