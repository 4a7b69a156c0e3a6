/*
 * Takes the minesweeper screen from the mode list to a board and on to its result popup. Start
 * subscribes the event handlers and fills the mode list; OnStartLevel swaps the list for the
 * board, hands the chosen mode to MineGameManager, posts OnGameLoad and starts the hint countdown.
 * The win and record handlers go through ShowGameOver, which stops that countdown, while a loss
 * opens its popup from a delayed routine. Both routines are held by handle so that a newer run can
 * replace an older one.
 */
#include "modes/minesweeper/MinesweeperUIManager.h"

#include "data/DataBombUser.h"
#include "modes/minesweeper/GameOverUI.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "modes/minesweeper/ScreenMenu.h"
#include "services/ModeServices.h"

namespace propbox {

void MinesweeperUIManager::Start() {
    ShowHintPopup(false);
    popupShowed = false;
    ModeServices::Listen(EventID::OnWinLevel, {this, &MinesweeperUIManager::OnWinLevel});
    ModeServices::Listen(EventID::OnLoseLevel, {this, &MinesweeperUIManager::OnLoseLevel});
    ModeServices::Listen(EventID::OnFirstWinLastLevel, {this, &MinesweeperUIManager::OnFirstWinLastLevel});
    ModeServices::Listen(EventID::OnNewRecord, {this, &MinesweeperUIManager::OnNewRecord});
    // This class reads the setting only here, so a later change to it does not alter the wait
    // until Start runs again.
    timeToShowGetHinPopup = MinesweeperRules::HintOfferSeconds(ModeServices::HintIntervalSetting());
    if (ScreenMenu* menu = screenMenu.Get()) menu->Setup();
}

// Each Unlisten names the same event and object-method pair as its Listen in Start; a subscription
// added there needs its twin here.
void MinesweeperUIManager::OnDestroy() {
    ModeServices::Unlisten(EventID::OnWinLevel, {this, &MinesweeperUIManager::OnWinLevel});
    ModeServices::Unlisten(EventID::OnLoseLevel, {this, &MinesweeperUIManager::OnLoseLevel});
    ModeServices::Unlisten(EventID::OnFirstWinLastLevel, {this, &MinesweeperUIManager::OnFirstWinLastLevel});
    ModeServices::Unlisten(EventID::OnNewRecord, {this, &MinesweeperUIManager::OnNewRecord});
    // Only the registered manager clears the slot: if another has taken it in Awake since, that
    // registration must survive.
    if (instance_.Get() == this) instance_.Reset();
}

void MinesweeperUIManager::OnStartLevel(int index) {
    if (ScreenMenu* menu = screenMenu.Get()) menu->GetSceneObject().SetActive(false);
    if (gridGO) gridGO->SetActive(true);
    if (MineGameManager* gm = MineGameManager::Instance()) {
        // The mode and the cleared flag must be in place before OnGameLoad is posted below, so
        // that listeners find the new mode and not the last one.
        gm->currentLevel = index;
        gm->gameOver = false;
    }
    ModeServices::Post(EventID::OnGameLoad);
    if (gameplayUIGO) gameplayUIGO->SetActive(true);
    ShowGetHintPopup();
}

void MinesweeperUIManager::ShowGetHintPopup() {
    // Cancelled before the tutorial check, so that a countdown begun on an earlier board cannot
    // run on into a tutorial board.
    CancelCount();
    MineGameManager* gm = MineGameManager::Instance();
    // The tutorial board offers no hints, so its countdown would only close input.
    if (gm && gm->IsTutorialMode()) return;
    countdown_ = StartRoutine(WaitShowGetHintPopup(timeToShowGetHinPopup));
}

void MinesweeperUIManager::CancelCount() {
    // With nothing running this only clears the handle, so callers need not ask first.
    if (countdown_.IsRunning()) StopRoutine(countdown_);
    countdown_.Reset();
}

bool MinesweeperUIManager::AnyPopupShown() const {
    // The null test comes first, so a popup that was not authored counts as not shown. A new popup
    // that should hold back the hint offer has to be added to this list.
    for (const engine::Handle<engine::SceneObject>* p : {&settingPopup, &tutorialPopup, &getHintPopup, &gameOverPopup, &brokenScene})
        if (*p && (*p)->ActiveSelf()) return true;
    return false;
}

engine::Routine MinesweeperUIManager::WaitShowGetHintPopup(float seconds) {
    // The two waits follow each other: if 25 seconds run out while the settings popup is open, the
    // offer comes when that popup closes, without a fresh countdown.
    co_await engine::WaitSeconds(seconds);
    // One popup at a time: the offer waits while another is up, so it never opens over it
    // (nor gives input back under it when closed).
    engine::WaitUntil clear([this] { return !AnyPopupShown(); });
    co_await clear;
    MineGameManager* gm = MineGameManager::Instance();
    if (gm) gm->canGetInput = false;
    if (!(gm && gm->IsTutorialMode())) ShowHintPopup(true);
}

void MinesweeperUIManager::ShowHintPopup(bool isShow) {
    if (!getHintPopup) return;
    MineGameManager* gm = MineGameManager::Instance();
    // Only showing is refused on a tutorial board; hiding still goes through.
    if (isShow && gm && gm->IsTutorialMode()) return;
    getHintPopup->SetActive(isShow);
}

void MinesweeperUIManager::OnShowTutorial() {
    if (MineGameManager* gm = MineGameManager::Instance()) gm->canGetInput = false;
    if (tutorialPopup) tutorialPopup->SetActive(true);
}

GameOverUI* MinesweeperUIManager::Popups() const {
    return gameOverPopup ? gameOverPopup->GetComponent<GameOverUI>() : nullptr;
}

// Calling it twice for one result, as when a win and a record are both reported, leaves the same
// state as calling it once.
void MinesweeperUIManager::ShowGameOver() {
    CancelCount();
    popupShowed = true;
    if (gameOverPopup) gameOverPopup->SetActive(true);
}

void MinesweeperUIManager::OnNewRecord(std::any) {
    ShowGameOver();
    if (GameOverUI* ui = Popups()) ui->OnNewRecord();
    MineGameManager* gm = MineGameManager::Instance();
    // A record on mode 2 unlocks index 3, the same numbering ModeItem passes to IsUnlockMode.
    if (DataBombUser* settings = ModeServices::Settings(); settings && gm) settings->UnlockMode(gm->currentLevel + 1);
}

void MinesweeperUIManager::OnWinLevel(std::any) {
    // A won board is a main action, recorded even where no ad front runs.
    if (ModeServices::GetPref("done_ads") != 1) {
        ModeServices::SetPref("done_ads", 1);
        // Saved at once, but only when the value changes to 1, so later wins skip the write.
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Prefs().Save();
    }
    ModeServices::SetDone();
    ShowGameOver();
    if (GameOverUI* ui = Popups()) ui->OnWinLevel();
}

void MinesweeperUIManager::OnFirstWinLastLevel(std::any) {
    ShowGameOver();
    if (GameOverUI* ui = Popups()) ui->OnFirstWinLegendaryLevel();
}

void MinesweeperUIManager::OnLoseLevel(std::any) {
    CancelCount();
    // Set at the loss itself, so the flag already reads true during the delay, before the popup is
    // visible.
    popupShowed = true;
    // A second loss event within the delay restarts the wait instead of leaving two routines to
    // open the popup.
    if (losePopup_.IsRunning()) StopRoutine(losePopup_);
    losePopup_ = StartRoutine(WaitShowLosePopup(loseDelay));
}

engine::Routine MinesweeperUIManager::WaitShowLosePopup(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (gameOverPopup) gameOverPopup->SetActive(true);
    if (brokenScene) brokenScene->SetActive(false);
    if (GameOverUI* ui = Popups()) ui->OnLoseLevel();
}

void MinesweeperUIManager::HideGameOverPopup() {
    ModeServices::PlaySound(AudioType::CLICK);
    // The callback may run after this manager is destroyed, so it holds a Handle and does nothing
    // once that is empty.
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<MinesweeperUIManager>(this)] {
            MinesweeperUIManager* self = h.Get();
            if (!self) return;
            if (self->gameOverPopup) self->gameOverPopup->SetActive(false);
            self->popupShowed = false;
        },
        "close_popup_close");
}

}  // namespace propbox
