// GridController.h — the minesweeper board in play: builds a board on OnGenerateBoard, turns
// taps, long presses and presses on numbers into reveals, flags and highlights, flags a mine
// on ShowHint, and announces flags, tutorial steps, loss and win on the event bus.
#pragma once

#include <any>

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/world/Tilemap.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/rules/MineGrid.h"

namespace propbox {

class BoardView;

class Board;

class GridController : public engine::Component, private MineGridListener {
public:
    GameLevelData levelData;
    engine::Handle<Board> board;
    MineGrid grid;                 // the cells (the state and cellList) and bombCells
    float ClickDuration = 2;       // seconds held for a long press; authored
    bool clicking = false;
    float totalDownTime = 0;
    bool isLongPress = false;
    bool normalClick = false;
    bool isFlagHandle = false, isUncover = true;
    engine::Handle<engine::Tilemap> tilemap;           // authored
    engine::Handle<BoardView> view;                    // authored: the camera over the board
    const engine::Prefab* brokenBoxFX = nullptr;       // authored

    void Newgame(std::any = {});
    void ShowBombHint(std::any = {});
    void Flag(engine::Vector3 worldPos);
    void Reveal(engine::Vector3 worldPos);
    // Viewport position (0–1) of the centre of the first Blank / Mine cell in board order,
    // or (0, 0, 0) when there is none.
    engine::Vector3 GetBlankCellPos() const;
    engine::Vector3 GetMineCellPos() const;
    engine::Vector3 GetCellPos(CellPos pos) const;
    const Cell& GetCell(int x, int y) const { return grid.GetCell(x, y); }
    bool isValid(int x, int y) const { return grid.IsValid(x, y); }
    // The world position of a cell's centre (drawn placement, board offset included).
    engine::Vector3 CellCenter(CellPos pos) const;
    engine::Vector3Int CellAt(engine::Vector3 worldPos) const;
    // A loss or win is waiting for its announcement (the half second after the last tap).
    bool IsEndPending() const { return endRoutine_.IsRunning(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // a hold keeps frames coming
    void OnDestroy() override;

private:
    void OnUnflagged() override;
    void OnUncovered(const Cell& cell) override;
    void OnAllSafeRevealed() override;
    void Explode();
    void SpawnFx(engine::Vector3 position);
    void Redraw();
    MineGrid::RandomRange Random() const;
    void ShowHint(const Cell& pressed, bool pressedNow, bool releasedNow);
    engine::Routine WaitToLoseGame(float delay);
    engine::Routine WaitToWinGame(float delay, bool isNewRecord);
    engine::Routine WaitToFirstWinLastLevel(float delay);
    engine::RoutineHandle endRoutine_;   // the pending loss or win announcement
    engine::Handle<engine::Pool> fxPool_;
};

}  // namespace propbox
