/*
 * Stores tiles in a hash map keyed by cell x and y, and converts between cells and world space.
 * LocalCorner places a cell in the map's local space, and the object's transform takes it from
 * there to the world; WorldToCell runs the same steps backwards. Empty cells have no entry, which
 * GetTile, TileCount and UsedCells rely on.
 */
#include "engine/world/Tilemap.h"

#include <climits>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

void Tilemap::SetTile(Vector3Int cell, Sprite sprite, Color tint) {
    if (!sprite) {
        ClearTile(cell);
        return;
    }
    // Replaces both sprite and tint of a tile already there; cells that differ only in z share one
    // entry.
    tiles_[KeyOf(cell)] = Tile{std::move(sprite), tint};
}

// The pointer leads into the map, so it must not be used after the tile is cleared.
const Tile* Tilemap::GetTile(Vector3Int cell) const {
    auto it = tiles_.find(KeyOf(cell));
    return it == tiles_.end() ? nullptr : &it->second;
}

void Tilemap::SetTileColor(Vector3Int cell, Color tint) {
    auto it = tiles_.find(KeyOf(cell));
    if (it != tiles_.end()) it->second.color = tint;
}

void Tilemap::ClearTile(Vector3Int cell) { tiles_.erase(KeyOf(cell)); }

void Tilemap::ClearAll() { tiles_.clear(); }

Vector2 Tilemap::LocalCorner(Vector3Int cell) const {
    return {origin.x + float(cell.x) * cellSize.x, origin.y + float(cell.y) * cellSize.y};
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    Vector3 local = GetTransform().InverseTransformPoint(world);
    auto axis = [](float v, float size) {
        // A cell size of zero or less would make the division meaningless, so that axis reports
        // cell 0.
        if (size <= 0) return 0;
        // A point a hair short of a cell edge through float error still belongs to the next cell.
        return int(std::floor(v / size + 1e-5f));
    };
    // Floor, not truncation, keeps negative cells right: with cell size 0.5, a local x of 1.2 is
    // cell 2 and -0.3 is cell -1.
    return {axis(local.x - origin.x, cellSize.x), axis(local.y - origin.y, cellSize.y), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    Vector2 c = LocalCorner(cell);
    return GetTransform().TransformPoint({c.x + tileAnchor.x * cellSize.x, c.y + tileAnchor.y * cellSize.y, 0});
}

Rect Tilemap::GetCellBounds(Vector3Int cell) const {
    Vector2 c = LocalCorner(cell);
    const Transform& t = GetTransform();
    Vector3 corners[4] = {t.TransformPoint({c.x, c.y, 0}), t.TransformPoint({c.x + cellSize.x, c.y, 0}),
                          t.TransformPoint({c.x, c.y + cellSize.y, 0}),
                          t.TransformPoint({c.x + cellSize.x, c.y + cellSize.y, 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& p : corners) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Tilemap::GetTileBounds(Vector3Int cell) const {
    const Tile* tile = GetTile(cell);
    if (!tile || !tile->sprite) return {};
    Vector2 c = LocalCorner(cell);
    // The anchor goes in as the pivot's local position, so the box follows the sprite's own size,
    // not the cell's.
    return SpriteWorldBounds(*tile->sprite, GetTransform().LocalToWorldMatrix(),
                             {c.x + tileAnchor.x * cellSize.x, c.y + tileAnchor.y * cellSize.y});
}

CellRange Tilemap::UsedCells() const {
    if (tiles_.empty()) return {};
    // Starts inverted so that the first tile sets all four limits; the empty map has already
    // returned.
    CellRange r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& entry : tiles_) {
        Vector3Int c = CellOf(entry.first);
        r.xMin = std::min(r.xMin, c.x);
        r.yMin = std::min(r.yMin, c.y);
        // The upper limits are exclusive, hence the + 1: tiles at x -2 and 3 give -2 to 4, a width
        // of 6.
        r.xMax = std::max(r.xMax, c.x + 1);
        r.yMax = std::max(r.yMax, c.y + 1);
    }
    return r;
}

}  // namespace engine
