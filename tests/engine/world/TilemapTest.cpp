/*
 * Checks the mapping between grid cells and world space, and the record of which cells hold a
 * tile. A cell's world point comes from its index, the cell size, the origin and the anchor,
 * carried through the object's transform; the way back has to undo all of that and floor the
 * result. The storage test reads the used range after setting and clearing tiles, as it must
 * shrink as well as grow.
 */
#include "engine/world/Tilemap.h"

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class TilemapTest : public testing_support::TestWorld {
protected:
    Tilemap& MakeMap() { return E().CreateObject("Grid").AddComponent<Tilemap>(); }
    // A sprite that is not empty, since SetTile with an empty one clears the cell.
    Sprite tile = MakePixelSprite("tile", 1, 1, {0xFFFFFFFFu});
};
}  // namespace

TEST_F(TilemapTest, CellToWorldAndBackReturnTheSameCellForEveryLayout) {
    struct Layout {
        Vector2 cellSize, origin, anchor;
        Vector3 position, euler, scale;
    };
    // The rows add unequal cells with a shifted origin, then a rotation with uneven scale, then a
    // mirrored x axis. Anchor {0, 0} is the delicate one: it puts the point exactly on a cell
    // corner, where a tiny rounding error could floor into the neighbouring cell.
    const Layout layouts[] = {
        {{1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{0.3f, 0.7f}, {0.1f, -2.5f}, {0, 0}, {4, -3, 0}, {0, 0, 0}, {1, 1, 1}},
        {{2, 0.5f}, {-1, 1}, {0.9f, 0.1f}, {-7, 2, 0}, {0, 0, 30}, {1.5f, 0.5f, 1}},
        {{1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0, 0}, {0, 0, 180}, {-1, 1, 1}},
    };
    const Vector3Int cells[] = {{0, 0}, {3, -2}, {-5, 7}, {-1, -1}, {40, 13}};
    for (const Layout& l : layouts) {
        Tilemap& map = MakeMap();
        map.cellSize = l.cellSize;
        map.origin = l.origin;
        map.tileAnchor = l.anchor;
        map.GetTransform().SetPosition(l.position);
        map.GetTransform().SetEulerAngles(l.euler);
        map.GetTransform().SetLocalScale(l.scale);
        for (Vector3Int c : cells) {
            Vector3Int back = map.WorldToCell(map.CellToWorld(c));
            EXPECT_EQ(back.x, c.x) << "cell " << c.x << "," << c.y << " anchor " << l.anchor.x;
            EXPECT_EQ(back.y, c.y) << "cell " << c.x << "," << c.y << " anchor " << l.anchor.x;
        }
    }
}

TEST_F(TilemapTest, WorldToCellFloorsNegativeCoordinates) {
    Tilemap& map = MakeMap();
    map.cellSize = {0.5f, 2};
    struct Case { Vector3 world; Vector3Int cell; };
    // Flooring and truncating differ below zero: -0.1 / 0.5 = -0.2 is cell -1, not 0. A point on
    // an edge belongs to the cell that starts there, so -0.5 gives -1 while -0.51 gives -2.
    const Case cases[] = {
        {{0.1f, 0.1f, 0}, {0, 0}},   {{-0.1f, -0.1f, 0}, {-1, -1}}, {{-0.5f, -2, 0}, {-1, -1}},
        {{-0.51f, -2.01f, 0}, {-2, -2}}, {{0.5f, 2, 0}, {1, 1}},    {{1.74f, 5.9f, 0}, {3, 2}},
    };
    for (const Case& c : cases) {
        Vector3Int got = map.WorldToCell(c.world);
        EXPECT_EQ(got, c.cell) << c.world.x << "," << c.world.y << " gave " << got.x << "," << got.y;
    }
}

TEST_F(TilemapTest, TheAnchorPlacesCellPointsAndBoundsCoverTheCell) {
    Tilemap& map = MakeMap();
    map.cellSize = {2, 1};
    map.origin = {1, 0};
    map.GetTransform().SetPosition({10, 20, 0});
    // The halves come from the anchor the map starts with: x is 10 + 1 + one cell of 2 + half a
    // cell = 14, and y is 20 + 2 + 0.5 = 22.5.
    Vector3 centre = map.CellToWorld({1, 2});
    EXPECT_FLOAT_EQ(centre.x, 10 + 1 + 2 + 1);
    EXPECT_FLOAT_EQ(centre.y, 20 + 2 + 0.5f);
    map.tileAnchor = {0, 0};
    Vector3 corner = map.CellToWorld({1, 2});
    EXPECT_FLOAT_EQ(corner.x, 13);
    EXPECT_FLOAT_EQ(corner.y, 22);
    EXPECT_EQ(map.GetCellBounds({1, 2}), Rect(13, 22, 2, 1));

    map.GetTransform().SetEulerAngles({0, 0, 90});   // a quarter turn swaps the extents
    Rect turned = map.GetCellBounds({0, 0});
    EXPECT_NEAR(turned.width, 1, 1e-4);
    EXPECT_NEAR(turned.height, 2, 1e-4);
}

TEST_F(TilemapTest, UsedCellsFollowSetAndClear) {
    Tilemap& map = MakeMap();
    EXPECT_TRUE(map.UsedCells().Empty());
    map.SetTile({-2, 1}, tile);
    map.SetTile({3, 4}, tile, {1, 0, 0, 1});
    // The last two numbers lie one past the highest used cell, so x from -2 to 3 and y from 1 to 4
    // end at 4 and 5.
    EXPECT_EQ(map.UsedCells(), (CellRange{-2, 1, 4, 5}));
    EXPECT_TRUE(map.UsedCells().Contains({3, 4}));
    EXPECT_FALSE(map.UsedCells().Contains({4, 4})) << "the maximum is exclusive";
    ASSERT_NE(map.GetTile({3, 4}), nullptr);
    EXPECT_EQ(map.GetTile({3, 4})->color, Color(1, 0, 0, 1));
    EXPECT_EQ(map.GetTile({0, 0}), nullptr);

    map.SetTile({3, 4}, nullptr);   // an empty sprite clears
    EXPECT_FALSE(map.HasTile({3, 4}));
    // Only {-2, 1} is left, so the range has to shrink to that one cell.
    EXPECT_EQ(map.UsedCells(), (CellRange{-2, 1, -1, 2}));
    map.SetTileColor({9, 9}, {0, 0, 0, 1});
    EXPECT_EQ(map.TileCount(), 1) << "colouring an empty cell adds no tile";
    map.ClearAll();
    EXPECT_TRUE(map.UsedCells().Empty());
}
