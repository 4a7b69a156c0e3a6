// Tilemap.h — a grid of sprite tiles on its object's plane: cell (0, 0) has its lower-left
// corner at `origin` (local units), cells are `cellSize` apart, and each tile's sprite pivot
// sits at `tileAnchor` inside its cell. One layer: the z of a cell position is ignored.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3Int&) const = default;
    Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
};

// Cells from min (inclusive) to max (exclusive) on each axis.
struct CellRange {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int Width() const { return xMax - xMin; }
    int Height() const { return yMax - yMin; }
    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    bool Contains(Vector3Int c) const { return c.x >= xMin && c.x < xMax && c.y >= yMin && c.y < yMax; }
    bool operator==(const CellRange&) const = default;
};

struct Tile {
    Sprite sprite;
    Color color{1, 1, 1, 1};
};

class Tilemap : public Component {
public:
    Vector2 cellSize{1, 1};
    Vector2 origin{0, 0};
    Vector2 tileAnchor{0.5f, 0.5f};
    Color color{1, 1, 1, 1};      // multiplies every tile's tint
    int sortingOrder = 0;

    // Setting an empty sprite clears the cell.
    void SetTile(Vector3Int cell, Sprite sprite, Color tint = {1, 1, 1, 1});
    const Tile* GetTile(Vector3Int cell) const;   // nullptr for an empty cell
    bool HasTile(Vector3Int cell) const { return GetTile(cell) != nullptr; }
    void SetTileColor(Vector3Int cell, Color tint);  // no effect on an empty cell
    void ClearTile(Vector3Int cell);
    void ClearAll();
    int TileCount() const { return int(tiles_.size()); }

    Vector3Int WorldToCell(Vector3 world) const;
    // The tile anchor of a cell in world space (the centre with the default anchor).
    Vector3 CellToWorld(Vector3Int cell) const;
    // World rectangle covered by a cell (axis-aligned around it when the map is rotated).
    Rect GetCellBounds(Vector3Int cell) const;
    // World rectangle covered by the sprite of a cell's tile, which may be larger than the
    // cell; empty for an empty cell.
    Rect GetTileBounds(Vector3Int cell) const;
    // The smallest range holding every used cell; empty when there are no tiles.
    CellRange UsedCells() const;

    // Visits every tile (in no particular order): f(Vector3Int cell, const Tile& tile).
    template <class F> void ForEachTile(F&& f) const {
        for (const auto& [key, tile] : tiles_) f(CellOf(key), tile);
    }

private:
    static uint64_t KeyOf(Vector3Int c) { return (uint64_t(uint32_t(c.x)) << 32) | uint32_t(c.y); }
    static Vector3Int CellOf(uint64_t key) { return {int32_t(uint32_t(key >> 32)), int32_t(uint32_t(key))}; }
    Vector2 LocalCorner(Vector3Int cell) const;
    std::unordered_map<uint64_t, Tile> tiles_;
};

}  // namespace engine
