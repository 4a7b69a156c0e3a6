// Cell.h — one square of the minesweeper board and the position of a placed mine.
// Plain records with the standard library only, shared by the rules and the drawing.
#pragma once

#include <cstdint>

namespace propbox {

struct CellPos {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const CellPos&) const = default;
};

struct Cell {
    enum class Type : int32_t {
        Invalid = 0,   // outside the board (what a look-up outside returns)
        Blank = 1,     // safe, no adjacent mine (every safe cell until the numbers are computed)
        Unknown = 2,   // never assigned by the rules
        Number = 3,    // safe, at least one adjacent mine
        Mine = 4,
    };

    int32_t number = 0;   // adjacent mines; 0 unless type is Number
    CellPos pos;
    Type type = Type::Invalid;
    bool revealed = false;
    bool exploded = false;   // the mine that was tapped
    bool flagged = false;
    bool showHint = false;   // highlighted while an adjacent number is pressed
};

struct BombCell {
    int32_t x = 0, y = 0;
    bool operator==(const BombCell&) const = default;
};

}  // namespace propbox
