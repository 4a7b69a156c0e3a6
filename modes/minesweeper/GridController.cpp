/*
 * Runs one minesweeper board from set-up to result. An OnGenerateBoard event makes Newgame copy
 * the manager's level data, fill the grid, draw it and place it; from then on Update turns pointer
 * input into Reveal or Flag calls. The grid applies the rules and reports back through the
 * listener callbacks, while this class adds drawing, sounds, effects and bus events.
 * MineGameManager's canGetInput, gameOver and firstClicked are shared state that both classes
 * write. A loss or win closes input at once and is announced half a second later by the routine
 * held in endRoutine_.
 */
#include "modes/minesweeper/GridController.h"

#include "engine/core/Assert.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/Board.h"
#include "modes/minesweeper/BoardView.h"
#include "modes/minesweeper/BrokenBoxFx.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "services/ModeServices.h"

namespace propbox {

namespace {
constexpr float kEndDelay = 0.5f;
constexpr float kFxLifetime = 1.0f;
constexpr int kPreloadedFx = 64;
constexpr float kFxDepth = -2.0f;
}  // namespace

void GridController::Awake() {
    board = GetSceneObject().GetComponentInChildren<Board>(true);
    PROPBOX_ASSERT(board, "the grid controller's builder puts a Board under it");
    grid.SetListener(this);
    // The effects of uncovered cells come from a pool made with the scene, so that the taps of
    // a game allocate nothing once it has seen its largest flood.
    if (brokenBoxFX) {
        fxPool_ = &GetSceneObject().GetEngine().CreateObject("BrokenBoxFxPool").AddComponent<engine::Pool>();
        fxPool_->Preload(brokenBoxFX, kPreloadedFx);
    }
}

// Registers with the bus first and then deactivates its own object, which stays that way until
// Newgame, called through the bus, activates it again.
void GridController::Start() {
    ModeServices::Listen(EventID::OnGenerateBoard, {this, &GridController::Newgame});
    ModeServices::Listen(EventID::ShowHint, {this, &GridController::ShowBombHint});
    GetSceneObject().SetActive(false);
}

// Start gave the bus handlers that point at this object, so the same two pairs have to come off
// before it goes away.
void GridController::OnDestroy() {
    ModeServices::Unlisten(EventID::OnGenerateBoard, {this, &GridController::Newgame});
    ModeServices::Unlisten(EventID::ShowHint, {this, &GridController::ShowBombHint});
}

// The lambda captures nothing and looks the engine up on each call, so the grid's draws don't
// depend on this object.
MineGrid::RandomRange GridController::Random() const {
    return [](int lo, int hi) { return engine::Engine::Current().GetRandom().Range(lo, hi); };
}

void GridController::Redraw() {
    if (Board* b = board.Get()) b->Draw(grid.Cells());
}

void GridController::Newgame(std::any) {
    // A loss or win still waiting to be announced belongs to the board being replaced.
    if (endRoutine_.IsRunning()) StopRoutine(endRoutine_);
    endRoutine_.Reset();
    if (engine::Tilemap* map = tilemap.Get()) map->ClearAll();
    MineGameManager* gm = MineGameManager::Instance();
    PROPBOX_ASSERT(gm, "the minesweeper scene has its MineGameManager");
    if (!gm) return;
    // While the game is marked over, the grid becomes 0 × 0 on a tilemap already cleared above,
    // and the object is neither placed nor activated.
    if (gm->gameOver) {
        grid.Create(0, 0);
        return;
    }
    levelData = gm->levelData;
    grid.Create(levelData.width, levelData.height);
    // Returns how many mines found a place. The crowding limit can keep that below minesCount; the
    // shortfall is logged and the board is played with fewer mines.
    const int placed = grid.GenerateMines(levelData.minesCount, levelData.maxMinesArround, Random());
    if (placed < levelData.minesCount)
        engine::Log::Error("Only {0} of {1} mines fit the {2}x{3} board under the crowding limit {4}", placed,
                           levelData.minesCount, levelData.width, levelData.height, levelData.maxMinesArround);
    Redraw();
    if (engine::Tilemap* map = tilemap.Get()) {
        // Measured after Redraw, because the map was cleared at the start and has its used cells
        // only once the board is drawn.
        const engine::CellRange used = map->UsedCells();
        const engine::Vector3 size{float(used.Width()), float(used.Height()), 1};
        const engine::Vector3 anchor{map->tileAnchor.x, map->tileAnchor.y, 0};
        engine::Transform& t = board ? board->GetTransform() : map->GetTransform();
        // Centres the drawn cells on the parent's origin. For 8 cells across and a tile anchor of
        // 0.5, x = (1 - 8) * 0.5 - 0.5 = -4, so cells one unit wide run from -4 to 4.
        t.SetLocalPosition({(1 - size.x) * 0.5f - anchor.x, (1 - size.y) * 0.5f - anchor.y, (1 - size.z) * 0.5f - anchor.z});
    }
    if (BoardView* v = view.Get()) v->Fit(levelData.width, levelData.height);
    else if (engine::Camera* cam = engine::Camera::Main()) cam->orthographicSize = float(levelData.width + 1);
    GetSceneObject().SetActive(true);
    MinesweeperUIManager* ui = MinesweeperUIManager::Instance();
    if (ui) ui->ShowGetHintPopup();
    if (gm->currentLevel == 0 && ModeServices::GetPref("show_tut") == 0) {
        gm->canGetInput = false;
        if (ui) ui->OnShowTutorial();
    }
}

void GridController::ShowBombHint(std::any) {
    // False means the grid gave no hint, so nothing is redrawn and the mines counter gets no
    // event.
    if (!grid.ShowBombHint(Random())) return;
    Redraw();
    // The hint's flag is a flag like any other: the mines counter goes down with it.
    ModeServices::Post(EventID::OnFlagged);
}

engine::Vector3Int GridController::CellAt(engine::Vector3 worldPos) const {
    const engine::Tilemap* map = tilemap.Get();
    // Without a tilemap the answer is (-1, -1), an index off the board.
    return map ? map->WorldToCell(worldPos) : engine::Vector3Int{-1, -1, 0};
}

engine::Vector3 GridController::CellCenter(CellPos pos) const {
    const engine::Tilemap* map = tilemap.Get();
    // Without a tilemap the cell indices themselves serve as world units.
    engine::Vector3 p = map ? map->CellToWorld({pos.x, pos.y, 0}) : engine::Vector3{float(pos.x), float(pos.y), 0};
    p.z = kFxDepth;
    return p;
}

void GridController::SpawnFx(engine::Vector3 position) {
    engine::Pool* pool = fxPool_.Get();
    if (!brokenBoxFX || !pool) return;
    engine::Handle<engine::Transform> t = pool->Spawn(brokenBoxFX, position, engine::Quaternion::Identity());
    if (BrokenBoxFx* fx = t ? t->GetSceneObject().GetComponent<BrokenBoxFx>() : nullptr) {
        // Set on each spawn, not once, because the pool may hand out an instance that has been
        // used before.
        fx->lifetime = kFxLifetime;
        fx->pool = pool;
    }
}

void GridController::Reveal(engine::Vector3 worldPos) {
    const engine::Vector3Int at = CellAt(worldPos);
    MineGameManager* gm = MineGameManager::Instance();
    // FirstTap has to run before the reveal below, so that a mine under the first tapped cell can
    // be moved first. A tap off the board reads as Invalid and leaves firstClicked set, so the
    // next tap still counts as the first and the game clock keeps waiting.
    if (gm && gm->firstClicked && grid.GetCell(at.x, at.y).type != Cell::Type::Invalid) {
        if (grid.FirstTap(at.x, at.y, Random()).mineDropped)
            engine::Log::Warning("No free cell could take the mine under the first tap; the board has one mine less");
        gm->firstClicked = false;
    }
    const MineGrid::RevealResult r = grid.Reveal(at.x, at.y);
    switch (r.kind) {
        // An ignored tap leaves here, so it causes neither a redraw nor a tutorial step.
        case MineGrid::RevealKind::Ignored: return;
        case MineGrid::RevealKind::Exploded: Explode(); break;
        case MineGrid::RevealKind::Flooded:
            if (r.wasHidden) ModeServices::PlaySound(AudioType::Bomb_CLICK);
            break;
        case MineGrid::RevealKind::Number:
            if (r.wasHidden) {
                ModeServices::PlaySound(AudioType::Bomb_CLICK);
                SpawnFx({worldPos.x, worldPos.y, kFxDepth});
            }
            break;
    }
    Redraw();
    // Step 0 reports a dig; Flag reports 2, and MineGameManager::SwitchAbility reports 1 or 3.
    ModeServices::Post(EventID::Tutorial, 0);
}

// Closes input first, so no further tap reaches the board while the effects play. The game is
// marked over only when WaitToLoseGame ends its delay.
void GridController::Explode() {
    if (MineGameManager* gm = MineGameManager::Instance()) gm->canGetInput = false;
    for (const Cell& c : grid.Cells())
        if (c.type == Cell::Type::Mine) SpawnFx(CellCenter(c.pos));
    endRoutine_ = StartRoutine(WaitToLoseGame(kEndDelay));
}

void GridController::Flag(engine::Vector3 worldPos) {
    const engine::Vector3Int at = CellAt(worldPos);
    const MineGrid::FlagResult r = grid.Flag(at.x, at.y);
    if (r == MineGrid::FlagResult::Ignored) return;
    if (r == MineGrid::FlagResult::Unflagged) {
        ModeServices::Post(EventID::OnUnflagged);
    } else {
        ModeServices::PlaySound(AudioType::Bomb_CLICK);
        ModeServices::Post(EventID::OnFlagged);
    }
    Redraw();
    ModeServices::Post(EventID::Tutorial, 2);
}

void GridController::OnUnflagged() { ModeServices::Post(EventID::OnUnflagged); }

// Cells the grid reports get their effect at their own centre, whereas the Number case in Reveal
// puts it at the tapped point.
void GridController::OnUncovered(const Cell& cell) { SpawnFx(CellCenter(cell.pos)); }

// The grid calls this through the listener interface. Unlike a loss, a win sets gameOver at once,
// so MineGameManager::OpenInput can't reopen the board during the delay before the announcement.
void GridController::OnAllSafeRevealed() {
    MineGameManager* gm = MineGameManager::Instance();
    if (!gm) return;
    gm->canGetInput = false;
    gm->gameOver = true;
    BestTimeData* times = ModeServices::Data<BestTimeData>();
    const MinesweeperMode* catalogue = ModeServices::Asset<MinesweeperMode>();
    // The old best is read and judged before SetBestTime replaces it, or the new time would be
    // compared with itself. Without record data the previous time counts as 0 and nothing is
    // saved.
    const float previous = times ? times->GetBestTime(gm->currentLevel) : 0;
    const MinesweeperRules::WinOutcome o =
        MinesweeperRules::DecideWin(previous, gm->timerValue, gm->currentLevel, catalogue ? catalogue->GetCount() : 0);
    if (o.newRecord && times) times->SetBestTime(gm->currentLevel, gm->timerValue);
    // The first win of the last mode takes precedence: only its own event is posted, even when the
    // time was also a record, which has been saved by now.
    endRoutine_ = o.firstWinOfLastMode ? StartRoutine(WaitToFirstWinLastLevel(kEndDelay))
                                       : StartRoutine(WaitToWinGame(kEndDelay, o.newRecord));
}

engine::Routine GridController::WaitToLoseGame(float delay) {
    co_await engine::WaitSeconds(delay);
    // Set before the post, so that listeners of OnLoseLevel already find the game over.
    if (MineGameManager* gm = MineGameManager::Instance()) gm->gameOver = true;
    ModeServices::Post(EventID::OnLoseLevel);
}

engine::Routine GridController::WaitToWinGame(float delay, bool isNewRecord) {
    co_await engine::WaitSeconds(delay);
    ModeServices::Post(isNewRecord ? EventID::OnNewRecord : EventID::OnWinLevel);
}

engine::Routine GridController::WaitToFirstWinLastLevel(float delay) {
    co_await engine::WaitSeconds(delay);
    ModeServices::Post(EventID::OnFirstWinLastLevel);
}

engine::Vector3 GridController::GetCellPos(CellPos pos) const {
    const engine::Tilemap* map = tilemap.Get();
    const engine::Camera* cam = engine::Camera::Main();
    if (!map || !cam) return {};
    // The centre of the cell as the tilemap draws it (wherever the board is placed), so the
    // tutorial's hand points at the very cell it asks for.
    return cam->WorldToViewportPoint(map->CellToWorld({pos.x, pos.y, 0}));
}

engine::Vector3 GridController::GetBlankCellPos() const {
    auto pos = grid.FirstOfType(Cell::Type::Blank);
    return pos ? GetCellPos(*pos) : engine::Vector3{};
}

engine::Vector3 GridController::GetMineCellPos() const {
    auto pos = grid.FirstOfType(Cell::Type::Mine);
    return pos ? GetCellPos(*pos) : engine::Vector3{};
}

// Update calls this while the pointer is on an opened number: the press highlights the neighbours
// and the release clears them. The board is redrawn only when the grid reports at least one
// changed cell.
void GridController::ShowHint(const Cell& pressed, bool pressedNow, bool releasedNow) {
    const int x = pressed.pos.x, y = pressed.pos.y;
    if (pressedNow && grid.HighlightNeighbours(x, y) > 0) {
        Redraw();
        normalClick = false;
        isLongPress = false;
    }
    if (releasedNow && !isLongPress && grid.ClearNeighbourHighlight(x, y) > 0) Redraw();
}

void GridController::Update() {
    const engine::Input& in = GetSceneObject().GetEngine().GetInput();
    const bool pressed = in.PointerPressed(), released = in.PointerReleased();
    if (pressed) {
        clicking = true;
        totalDownTime = 0;
    }
    if (clicking && in.PointerHeld()) {
        totalDownTime += engine::Time::DeltaTime();
        // Held time adds up frame by frame. With ClickDuration at 2 and frames of 0.5 s, the
        // fourth held frame reaches 2 and makes the long press. Dropping `clicking` there stops
        // the sum, so one hold gives one long press.
        if (totalDownTime >= ClickDuration) {
            isLongPress = true;
            clicking = false;
        }
    } else if (clicking && released) {
        isLongPress = false;
        clicking = false;
    }
    // A press that became a pan of the board is neither a tap nor a hold. (The view updates
    // before the grid: it sits on the camera, made first.)
    if (const BoardView* v = view.Get(); v && v->Panning()) {
        isLongPress = clicking = normalClick = false;
        return;
    }
    MineGameManager* gm = MineGameManager::Instance();
    if (!gm) return;
    isUncover = gm->isUncover;
    isFlagHandle = gm->isFlagHandle;
    if (!gm->canGetInput || engine::EventSystem::IsPointerOverUI()) {
        // A hold or a press that did not happen on the open board is no board gesture.
        isLongPress = false;
        // Only a press clears the tap here. One that began on the UI and is released over the
        // board therefore does nothing.
        if (pressed) normalClick = false;
        return;
    }
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector2 screen = in.PointerPosition();
    const engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3Int at = CellAt(world);
    const Cell pressedCell = grid.GetCell(at.x, at.y);
    if (pressedCell.revealed && pressedCell.type == Cell::Type::Number) ShowHint(pressedCell, pressed, released);
    // A long press flags with either tool and acts while the pointer is still down. Clearing
    // normalClick keeps the later release from counting as a tap on the same cell.
    if (isLongPress) {
        Flag(world);
        normalClick = false;
        isLongPress = false;
        return;
    }
    // Has to come before the release check, or a press and release within one frame would be lost.
    if (pressed) normalClick = true;
    // A press and its release may come in one frame (a mouse click, a short tap): still a tap.
    if (released && normalClick) {
        normalClick = false;
        if (isFlagHandle) Flag(world);
        else if (isUncover) Reveal(world);
    }
}

}  // namespace propbox
