// MineGrid.h — the minesweeper rules on a width × height board, with the standard library only:
// mine placement under a crowding limit, the safe first tap, reveal and flood fill, flags,
// the neighbour highlight, the flag-a-mine hint and the win test. No engine, no drawing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "modes/minesweeper/rules/Cell.h"

namespace propbox {

// Told of what a reveal does cell by cell, in the order it happens.
class MineGridListener {
public:
    virtual ~MineGridListener() = default;
    virtual void OnUnflagged() {}                  // a flood reached a flagged cell
    virtual void OnUncovered(const Cell&) {}       // a flood uncovered this cell
    virtual void OnAllSafeRevealed() {}            // the last safe cell was uncovered
};

class MineGrid {
public:
    // Uniform integer in [minInclusive, maxExclusive), e.g. the engine's Random::Range.
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    enum class RevealKind {
        Ignored,    // outside the board, flagged, or of no playable type: nothing changed
        Exploded,   // a mine: it and every other mine are revealed
        Flooded,    // a blank cell: its region and the numbers bordering it are revealed
        Number,     // a number cell is revealed
    };
    struct RevealResult {
        RevealKind kind = RevealKind::Ignored;
        bool wasHidden = false;   // the tapped cell was still covered
    };
    enum class FlagResult { Ignored, Flagged, Unflagged };

    struct FirstTapResult {
        bool mineMoved = false;     // a mine lay under the tap and went elsewhere
        bool mineDropped = false;   // ... and no free, uncrowded cell could take it
    };

    // ---- set-up
    static constexpr int kMaxSide = 4096;
    // A new board of Blank cells, none revealed, no mines; each side is clamped to
    // 0..kMaxSide. Storage is reused, so boards of one size allocate nothing after the first.
    void Create(int width, int height);
    // Places up to `minesCount` mines, each at a random cell searched from in steps of two
    // columns and rows for one that is free and not crowded (CheckNumberArround); when that
    // walk finds none, the first such cell in board order is taken; when there is none at all,
    // placing stops. Returns the number placed (also BombCells().size()).
    int GenerateMines(int minesCount, int maxMinesArround, const RandomRange& random);
    // Crowded: the cell is a mine, or the 5 × 5 square around it (clipped to the board) holds
    // at least the crowding limit of mines. A limit of 0 or less crowds every cell.
    bool CheckNumberArround(int x, int y) const;

    // ---- the first tap of a board (the caller keeps the first-tap state)
    // Moves a mine away from (x, y) to a random free, uncrowded cell (dropping it when there
    // is none), then computes every number. Call once per board, on a cell of the board.
    FirstTapResult FirstTap(int x, int y, const RandomRange& random);
    // Numbers of the safe cells next to mines; the first tap runs it.
    void GenerateNumberArroundMine();

    // ---- play
    // Reveals (x, y): a flagged or outside cell is ignored; a mine explodes; a blank cell
    // floods; a number is revealed. Flooded cells go to the listener, each followed by the win
    // test; the win is announced once per board.
    RevealResult Reveal(int x, int y);
    // Depth-first flood from (x, y), visiting the neighbours of each blank cell in the order
    // (x, y−1), (x−1, y−1), (x−1, y+1), (x+1, y−1), (x+1, y+1), (x−1, y), (x, y+1), (x+1, y).
    // Iterative: its memory grows with the board, never the call stack.
    void Flood(int x, int y);
    // Toggles the flag of a hidden cell of the board; anything else is ignored.
    FlagResult Flag(int x, int y);
    // Flags one unflagged mine chosen uniformly at random. False when every mine is flagged.
    bool ShowBombHint(const RandomRange& random);
    // Highlights the hidden neighbours of (x, y) / clears the highlighted ones; each returns
    // how many cells changed.
    int HighlightNeighbours(int x, int y);
    int ClearNeighbourHighlight(int x, int y);

    // ---- reading
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsValid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The cell at (x, y), or a fresh Invalid cell with every flag false outside the board.
    const Cell& GetCell(int x, int y) const;
    // Every cell in board order: x outer, y inner (cell (x, y) is at x × height + y).
    const std::vector<Cell>& Cells() const { return cells_; }
    const std::vector<BombCell>& BombCells() const { return bombCells_; }
    // The first cell of that type in board order.
    std::optional<CellPos> FirstOfType(Cell::Type type) const;
    int HiddenSafeCount() const { return hiddenSafe_; }
    int UnflaggedMineCount() const;
    // Mines of the last GenerateMines that the two-step walk could not place (board order took them).
    int ScanPlacements() const { return scanPlacements_; }
    int MaxMinesArround() const { return maxMinesArround_; }

    void SetListener(MineGridListener* listener) { listener_ = listener; }

private:
    struct FloodFrame {
        int x, y, next;   // next: index of the neighbour to visit next
    };
    Cell& At(int x, int y) { return cells_[size_t(x) * size_t(height_) + size_t(y)]; }
    const Cell& At(int x, int y) const { return cells_[size_t(x) * size_t(height_) + size_t(y)]; }
    void MakeMine(Cell& c);
    bool FindResonableCell(int tappedX, int tappedY, const RandomRange& random, CellPos& out) const;
    bool EnterFlood(int x, int y);   // true when the neighbours of (x, y) must be flooded
    void Explode(Cell& tapped);
    void CheckWinCondition();

    int width_ = 0, height_ = 0;
    int maxMinesArround_ = 0;
    int hiddenSafe_ = 0;   // cells neither mine nor revealed
    bool won_ = false;     // the win was announced for this board
    int scanPlacements_ = 0;
    std::vector<Cell> cells_;
    std::vector<BombCell> bombCells_;
    std::vector<FloodFrame> floodStack_;
    std::vector<size_t> hintScratch_;
    MineGridListener* listener_ = nullptr;
};

}  // namespace propbox
