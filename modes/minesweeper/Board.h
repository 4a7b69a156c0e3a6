// Board.h — draws the minesweeper cells on the tilemap of its own scene object, one tile per
// cell: hidden, flag, highlight, blank, mine, exploded mine and the numbers 1 to 5.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "engine/world/Tilemap.h"
#include "modes/minesweeper/rules/Cell.h"

namespace propbox {

class Board : public engine::Component {
public:
    engine::Handle<engine::Tilemap> tilemap;
    // Authored tiles.
    engine::Sprite tileUnknown, tileBlank, tileMine, tileExplode, tileFlag;
    engine::Sprite tileNumber1, tileNumber2, tileNumber3, tileNumber4, tileNumber5;
    engine::Sprite tileHint;

    void Awake() override;
    // Sets the tile of every cell at its position (a cell with no tile is cleared).
    void Draw(const std::vector<Cell>& state);
    // The tile a cell shows, or empty for none (a number above 5, an Invalid or Unknown cell).
    engine::Sprite GetTile(const Cell& cell) const;
};

}  // namespace propbox
