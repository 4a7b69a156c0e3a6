/*
 * Turns cells into tiles: Awake finds the tilemap beside the component, and Draw writes the tile
 * GetTile picks for each cell it is given. Positions outside that list keep the tile they had.
 */
#include "modes/minesweeper/Board.h"
#include "engine/core/Assert.h"

namespace propbox {

void Board::Awake() {
    tilemap = GetSceneObject().GetComponent<engine::Tilemap>();
    PROPBOX_ASSERT(tilemap, "the board carries its tilemap");
}

engine::Sprite Board::GetTile(const Cell& cell) const {
    if (!cell.revealed) {
        // A flag wins over a hint highlight, so a hidden cell with both shows the flag; once
        // revealed, neither matters.
        if (cell.flagged) return tileFlag;
        if (cell.showHint) return tileHint;
        return tileUnknown;
    }
    switch (cell.type) {
        case Cell::Type::Mine: return cell.exploded ? tileExplode : tileMine;
        case Cell::Type::Blank: return tileBlank;
        case Cell::Type::Number:
            switch (cell.number) {
                case 1: return tileNumber1;
                case 2: return tileNumber2;
                case 3: return tileNumber3;
                case 4: return tileNumber4;
                case 5: return tileNumber5;
                default: return nullptr;
            }
        default: return nullptr;
    }
}

void Board::Draw(const std::vector<Cell>& state) {
    engine::Tilemap* map = tilemap.Get();
    if (!map) return;
    for (const Cell& c : state) map->SetTile({c.pos.x, c.pos.y, 0}, GetTile(c));
}

}  // namespace propbox
