/*
 * Holds one board as a flat cell vector, a list of mine positions and a running count of hidden
 * safe cells that decides the win. A game runs Create, GenerateMines and FirstTap, which settles
 * the mines and computes the numbers, and only then Reveal: until the numbers exist every safe
 * cell is Blank, so a flood would not stop beside mines. Reveal passes a blank cell to Flood,
 * which uncovers cells one by one through EnterFlood and tells the listener as it goes. Code that
 * changes a cell's type or uncovers it must keep the mine list and the count in step.
 */
#include "modes/minesweeper/rules/MineGrid.h"

#include <algorithm>

namespace propbox {

namespace {
// Flood order of the neighbours of a blank cell.
constexpr int kFloodDx[8] = {0, -1, -1, 1, 1, -1, 0, 1};
// Read with kFloodDx as pairs: index 1 is (-1, -1), index 7 is (1, 0). The order sets the sequence
// of listener calls, not which cells end up revealed.
constexpr int kFloodDy[8] = {-1, -1, 1, -1, 1, 0, 1, 0};
}  // namespace

void MineGrid::Create(int width, int height) {
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    cells_.resize(size_t(width_) * size_t(height_));
    size_t i = 0;
    // x must stay the outer loop: At() finds (x, y) at x × height + y, and i counts up in that
    // same order.
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            Cell& c = cells_[i++];
            c = Cell{};
            c.pos = {x, y, 0};
            c.type = Cell::Type::Blank;
        }
    bombCells_.clear();
    scanPlacements_ = 0;
    hiddenSafe_ = width_ * height_;
    won_ = false;
}

void MineGrid::MakeMine(Cell& c) {
    // Without this return a second call on the same mine would lower hiddenSafe_ twice. The mine
    // list is left to the caller.
    if (c.type == Cell::Type::Mine) return;
    c.type = Cell::Type::Mine;
    c.number = 0;
    if (!c.revealed) --hiddenSafe_;
}

bool MineGrid::CheckNumberArround(int x, int y) const {
    // Outside cells count as crowded, so a search that asks here can't pick one.
    if (!IsValid(x, y)) return true;
    if (At(x, y).type == Cell::Type::Mine) return true;
    if (maxMinesArround_ <= 0) return true;
    // On a corner such as (0, 0) the clipped square is 0..2 by 0..2, nine cells, so with a limit
    // of 5 the fifth mine found there ends the count.
    const int x0 = std::max(0, x - 2), x1 = std::min(width_ - 1, x + 2);
    const int y0 = std::max(0, y - 2), y1 = std::min(height_ - 1, y + 2);
    int count = 0;
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j)
            if (At(i, j).type == Cell::Type::Mine && ++count >= maxMinesArround_) return true;
    return false;
}

int MineGrid::GenerateMines(int minesCount, int maxMinesArround, const RandomRange& random) {
    maxMinesArround_ = maxMinesArround;
    scanPlacements_ = 0;
    if (width_ == 0 || height_ == 0 || !random) return int(bombCells_.size());
    // The two-step walk is deterministic over at most width × height states, so after that
    // many steps it has seen every cell it will ever see from its start.
    const long long walkLimit = (long long)width_ * height_;
    for (int m = 0; m < minesCount; ++m) {
        int col = random(0, width_);
        int row = random(0, height_);
        // Keeps the start on the board even if the supplied function returns a number outside the
        // range asked for.
        col = std::clamp(col, 0, width_ - 1);
        row = std::clamp(row, 0, height_ - 1);
        bool found = false;
        for (long long step = 0; step <= walkLimit; ++step) {
            if (!CheckNumberArround(col, row)) {
                found = true;
                break;
            }
            // On a 5 × 5 board a walk from (1, 1) goes to (3, 1), (0, 3), (2, 3), (4, 3), then (0,
            // 0). From there it meets only even columns and rows, so free cells can be missed and
            // the scan below is needed.
            col += 2;
            if (col >= width_) {
                col = 0;
                row = row + 2 >= height_ ? 0 : row + 2;
            }
        }
        if (!found) {
            for (const Cell& c : cells_)
                if (!CheckNumberArround(c.pos.x, c.pos.y)) {
                    col = c.pos.x;
                    row = c.pos.y;
                    found = true;
                    ++scanPlacements_;
                    break;
                }
        }
        // Adding mines only makes cells more crowded, so once no cell qualifies no later mine
        // could be placed either.
        if (!found) break;   // the board is full under the crowding limit
        MakeMine(At(col, row));
        bombCells_.push_back({col, row});
    }
    return int(bombCells_.size());
}

// Starts at a random cell and steps through the board column by column, then row by row, wrapping
// from the last cell to (0, 0). Each cell is tested once, so false means that none qualifies. It
// calls random unchecked; FirstTap tests it first.
bool MineGrid::FindResonableCell(int tappedX, int tappedY, const RandomRange& random, CellPos& out) const {
    int col = std::clamp(random(0, width_), 0, width_ - 1);
    int row = std::clamp(random(0, height_), 0, height_ - 1);
    const long long cells = (long long)width_ * height_;
    for (long long n = 0; n < cells; ++n) {
        // The tapped cell is already Blank when this runs, so without the explicit test the mine
        // could be put straight back under the tap.
        if (!(col == tappedX && row == tappedY) && !CheckNumberArround(col, row)) {
            out = {col, row, 0};
            return true;
        }
        if (++col == width_) {
            col = 0;
            if (++row == height_) row = 0;
        }
    }
    return false;
}

MineGrid::FirstTapResult MineGrid::FirstTap(int x, int y, const RandomRange& random) {
    FirstTapResult result;
    if (!IsValid(x, y)) return result;
    Cell& tapped = At(x, y);
    if (tapped.type == Cell::Type::Mine) {
        result.mineMoved = true;
        // The mine is taken off before the search so that it no longer counts towards the crowding
        // of nearby cells. The count goes up by one here and MakeMine takes it down again at the
        // new cell; a dropped mine leaves it one higher.
        tapped.type = Cell::Type::Blank;
        tapped.number = 0;
        if (!tapped.revealed) ++hiddenSafe_;
        auto entry = std::find(bombCells_.begin(), bombCells_.end(), BombCell{x, y});
        CellPos to;
        if (random && FindResonableCell(x, y, random, to)) {
            MakeMine(At(to.x, to.y));
            if (entry != bombCells_.end()) *entry = {to.x, to.y};
            else bombCells_.push_back({to.x, to.y});
        } else {
            result.mineDropped = true;
            if (entry != bombCells_.end()) bombCells_.erase(entry);
        }
    }
    GenerateNumberArroundMine();
    return result;
}

void MineGrid::GenerateNumberArroundMine() {
    // Old numbers are cleared first, since the loop below adds one per adjacent mine and a second
    // run would otherwise double them. A cell touching three mines is incremented three times and
    // ends as a 3.
    for (Cell& c : cells_)
        if (c.type == Cell::Type::Number || c.type == Cell::Type::Blank) {
            c.type = Cell::Type::Blank;
            c.number = 0;
        }
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            if (At(x, y).type != Cell::Type::Mine) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if ((dx == 0 && dy == 0) || !IsValid(x + dx, y + dy)) continue;
                    Cell& n = At(x + dx, y + dy);
                    if (n.type == Cell::Type::Mine) continue;
                    n.type = Cell::Type::Number;
                    ++n.number;
                }
        }
}

MineGrid::RevealResult MineGrid::Reveal(int x, int y) {
    RevealResult result;
    if (!IsValid(x, y)) return result;
    Cell& c = At(x, y);
    if (c.flagged) return result;
    // Read before the switch, because the cases below set revealed on this same cell.
    result.wasHidden = !c.revealed;
    switch (c.type) {
        case Cell::Type::Mine:
            result.kind = RevealKind::Exploded;
            Explode(c);
            break;
        case Cell::Type::Blank:
            result.kind = RevealKind::Flooded;
            // On a blank cell that is already revealed Flood returns at once, so the result is
            // still Flooded but wasHidden is false.
            Flood(x, y);
            break;
        case Cell::Type::Number:
            result.kind = RevealKind::Number;
            if (!c.revealed) {
                c.revealed = true;
                --hiddenSafe_;
            }
            CheckWinCondition();
            break;
        default:
            result.wasHidden = false;
            break;
    }
    return result;
}

void MineGrid::Explode(Cell& tapped) {
    tapped.revealed = true;
    tapped.exploded = true;
    // Mines are not part of hiddenSafe_, so revealing them leaves the count alone and can't bring
    // about a win.
    for (Cell& c : cells_)
        if (c.type == Cell::Type::Mine) c.revealed = true;
}

bool MineGrid::EnterFlood(int x, int y) {
    if (!IsValid(x, y)) return false;   // an Invalid cell: never revealed, never flagged
    Cell& c = At(x, y);
    if (c.revealed) return false;
    if (c.flagged && listener_) listener_->OnUnflagged();
    if (c.type == Cell::Type::Invalid || c.type == Cell::Type::Mine) return false;
    // The cell and the count are updated before the listener is called, so it sees the cell as
    // revealed. The win test comes after, so the last cell is reported before the win.
    c.revealed = true;
    --hiddenSafe_;
    if (listener_) listener_->OnUncovered(c);
    CheckWinCondition();
    // A number is uncovered but not expanded, which makes numbers the border of the flood.
    return c.type == Cell::Type::Blank;
}

void MineGrid::Flood(int x, int y) {
    // Each frame is a cell whose neighbours are being visited, in order; a neighbour that
    // needs flooding is entered (checked and revealed) and finished before the next one,
    // exactly as the recursive walk would.
    floodStack_.clear();
    // Also covers a start on a number: it is revealed and nothing spreads.
    if (!EnterFlood(x, y)) return;
    floodStack_.push_back({x, y, 0});
    while (!floodStack_.empty()) {
        FloodFrame& top = floodStack_.back();
        if (top.next == 8) {
            floodStack_.pop_back();
            continue;
        }
        // The index advances before a neighbour is pushed, so this cell resumes at the next one
        // later. The push may move the stack's storage, so top must not be used after it.
        const int k = top.next++;
        const int nx = top.x + kFloodDx[k], ny = top.y + kFloodDy[k];
        if (EnterFlood(nx, ny)) floodStack_.push_back({nx, ny, 0});
    }
}

MineGrid::FlagResult MineGrid::Flag(int x, int y) {
    if (!IsValid(x, y)) return FlagResult::Ignored;
    Cell& c = At(x, y);
    if (c.revealed) return FlagResult::Ignored;
    c.flagged = !c.flagged;
    return c.flagged ? FlagResult::Flagged : FlagResult::Unflagged;
}

bool MineGrid::ShowBombHint(const RandomRange& random) {
    hintScratch_.clear();
    for (size_t i = 0; i < bombCells_.size(); ++i) {
        const BombCell& b = bombCells_[i];
        if (IsValid(b.x, b.y) && !At(b.x, b.y).flagged) hintScratch_.push_back(i);
    }
    // An empty list must leave here, as n would be 0 and the clamp below would get an upper bound
    // of -1.
    if (hintScratch_.empty() || !random) return false;
    const int n = int(hintScratch_.size());
    const int pick = std::clamp(random(0, n), 0, n - 1);
    // The pick is a position in the scratch list, not in bombCells_: with mines 0, 1, 2 and mine 1
    // flagged, the list is {0, 2} and pick 1 gives mine 2.
    const BombCell& b = bombCells_[hintScratch_[size_t(pick)]];
    At(b.x, b.y).flagged = true;
    return true;
}

int MineGrid::HighlightNeighbours(int x, int y) {
    int count = 0;
    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) {
            if ((i == x && j == y) || !IsValid(i, j)) continue;
            Cell& n = At(i, j);
            if (n.revealed) continue;
            n.showHint = true;
            ++count;
        }
    return count;
}

int MineGrid::ClearNeighbourHighlight(int x, int y) {
    int count = 0;
    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) {
            if ((i == x && j == y) || !IsValid(i, j)) continue;
            Cell& n = At(i, j);
            // Tests the highlight rather than revealed, so a neighbour uncovered since it was
            // highlighted is cleared too.
            if (!n.showHint) continue;
            n.showHint = false;
            ++count;
        }
    return count;
}

const Cell& MineGrid::GetCell(int x, int y) const {
    // One shared constant serves every look-up outside the board. References to real cells last
    // only until Create resizes the storage.
    static const Cell invalid{};
    return IsValid(x, y) ? At(x, y) : invalid;
}

int MineGrid::UnflaggedMineCount() const {
    int n = 0;
    // Goes by the mine list, so a flag on a safe cell doesn't lower the result.
    for (const BombCell& b : bombCells_)
        if (IsValid(b.x, b.y) && !At(b.x, b.y).flagged) ++n;
    return n;
}

std::optional<CellPos> MineGrid::FirstOfType(Cell::Type type) const {
    for (const Cell& c : cells_)
        if (c.type == type) return c.pos;
    return std::nullopt;
}

void MineGrid::CheckWinCondition() {
    if (hiddenSafe_ > 0 || won_) return;
    // Set before the call, so a reveal made from inside the listener can't announce the win again.
    won_ = true;
    if (listener_) listener_->OnAllSafeRevealed();
}

}  // namespace propbox
