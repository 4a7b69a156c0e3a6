/*
 * Drives a run from level to level. GetLevel copies a list entry into level, and UpdateLevel sends
 * the old level object off and creates the next one as a child. A hit on a target comes in through
 * CheckNextLevel, which scores it, settles the streak and, once the last target is gone, reloads
 * the gun and loads another level. Misses and wrong targets reset the streak and let CheckStreak
 * switch the effects off. The level object sets isStart here, and the player and gun are looked up
 * through GetPlayer at each use.
 */
#include "modes/bottle/GameLevelManager.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "engine/world/WorldTweens.h"
#include "modes/bottle/Bottle.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "modes/bottle/GameLevelBottle.h"
#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/Weapon.h"
#include "services/ModeServices.h"
#include "ui/LocalizedText.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
const std::string kEndGame = "EndGame";
const engine::Color kBannerRed{1, 0, 0, 1};


void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
}
}  // namespace

Player* GameLevelManager::GetPlayer() const {
    GameManager* game = ModeServices::Game();
    return game ? game->player.Get() : nullptr;
}

int GameLevelManager::LevelCount() const { return levelAsset ? int(levelAsset->dataList.size()) : 0; }

int GameLevelManager::DrawRange(int lo, int hi) { return GetSceneObject().GetEngine().GetRandom().Range(lo, hi); }

void GameLevelManager::Initiate() {
    currentScore = 0;
    streakShot = 0;
    scoreReward = 0;
    hightScore = ModeServices::GetPref(keyHightScore, 0);
    if (hightScore < 0) {
        engine::Log::Warning("Preferences: \"{0}\" holds {1}, which no score reaches; the best score starts again at 0",
                             keyHightScore, hightScore);
        hightScore = 0;
    }
    // The last index, not a count: 30 entries give 29, an empty list gives -1.
    maxLevel = LevelCount() - 1;
    isCanMoreBullet = true;
    isStart = false;
    UpdateTextScore();
}

void GameLevelManager::OnEnable() {
    DeActiveEffect();
    currentScore = 0;
    isCanMoreBullet = true;
    currentLevel = 0;
    GetLevel();
    UpdateTextScore();
    streakShot = 0;
    scoreReward = 0;
    // Needs the level that GetLevel has just created, since it returns early without one; with the
    // streak at 0 it pauses any shake and turns the gun's effect off.
    CheckStreak();
}

void GameLevelManager::OnDisable() {
    // The run ends: a bonus earned by the last hits is not lost to the best score.
    SaveHightScore();
    // Update no longer runs while this is disabled, so the popup gets its own texts back here.
    RestorePopupTexts();
    bannerCall_.Kill();
    bannerPulse_.Kill();
    effectCall_.Kill();
    SetBanner("");
    for (engine::Transform* child : GetTransform().Children()) engine::Destroy(child->GetSceneObject());
    gameLevelBottle.Reset();
}

void GameLevelManager::OnApplicationPause(bool paused) {
    if (paused) SaveHightScore();
}

void GameLevelManager::Update() {
    // The out-of-bullets popup shows the wrong-target texts only for the hit that asked for them.
    if (wrongTargetShown_) {
        PopupOutOfBullet* popup = popup_.Get();
        if (!popup || !popup->IsShown()) RestorePopupTexts();
    }
}

void GameLevelManager::GetLevel() {
    if (!levelAsset || levelAsset->dataList.empty()) {
        engine::Log::Error("GameLevelManager: the level list is empty; there is nothing to play");
        return;
    }
    if (currentLevel < 0 || currentLevel >= LevelCount()) currentLevel = 0;
    level = levelAsset->dataList[size_t(currentLevel)];
    UpdateLevel();
}

void GameLevelManager::UpdateLevel() {
    // The old level slides away by itself while the new one is created; gameLevelBottle then
    // points to the new one, which is how CheckNextLevel tells late hits apart.
    if (!GetTransform().Children().empty())
        if (GameLevelBottle* old = gameLevelBottle.Get()) old->transferOut();
    if (engine::Text* banner = txtNotifi.Get()) {
        // Without this, a clear still pending from the previous level would wipe the new banner
        // early.
        bannerCall_.Kill();
        bannerPulse_.Kill();
        if (level.notification) {
            SetBanner(LocalizedText::Get(*level.notification));
            banner->color = kBannerRed;
            engine::Transform& t = banner->GetTransform();
            t.SetLocalScale({1, 1, 1});
            bannerPulse_ = engine::Tweens::NewSequence(t);
            bannerPulse_.Append(engine::Tweens::Scale(t, 1.0f, 0.5f)).Append(engine::Tweens::Scale(t, 0.9f, 0.5f));
            bannerPulse_.SetLoops(10);
            bannerCall_ = engine::Tweens::DelayedCall(*this, kBannerSeconds, [this] { SetBanner(""); }, false);
        } else {
            SetBanner("");
        }
    }
    if (txtLevel) LocalizedText::Bind(*txtLevel, "bottle_level", {std::to_string(currentLevel + 1)});
    if (level.gameLevel) {
        // Created under this transform because the level finds its manager by searching its
        // parents.
        engine::SceneObject& copy = GetSceneObject().GetEngine().Instantiate(*level.gameLevel, &GetTransform());
        gameLevelBottle = copy.GetComponent<GameLevelBottle>();
    }
    if (engine::SceneObject* fire = btnFire.Get()) fire->SetActive(true);
}

void GameLevelManager::SetBanner(const std::string& text) {
    if (engine::Text* banner = txtNotifi.Get()) banner->text = text;
    if (engine::SceneObject* backing = objBanner.Get()) backing->SetActive(!text.empty());
}

// The hit's own point goes into the best score at once, before CheckStreak adds any bonus: with
// score and best both at 10, a hit stores 11.
void GameLevelManager::Scored() {
    currentScore += 1;
    streakShot += 1;
    if (currentScore > hightScore) {
        hightScore = currentScore;
        ModeServices::SetPref(keyHightScore, hightScore);
    }
    UpdateTextScore();
    CheckStreak();
}

// The hit is scored before the level is checked, so a bottle of a level already sliding out still
// earns its point and counts for the streak.
void GameLevelManager::CheckNextLevel(Bottle& bottle) {
    Scored();
    GameLevelBottle* current = gameLevelBottle.Get();
    // A target of a level that has already gone (its last hit counted late) changes nothing more.
    GameLevelBottle* own = bottle.GetSceneObject().GetComponentInParent<GameLevelBottle>();
    if (!current || own != current) return;
    if (!current->CheckDoneLevel(bottle)) return;
    if (engine::SceneObject* fire = btnFire.Get()) fire->SetActive(false);
    currentLevel = BottleRules::NextLevelIndex(currentLevel, maxLevel, [this](int lo, int hi) { return DrawRange(lo, hi); });
    ReloadForLevel();
    GetLevel();
}

void GameLevelManager::ReloadForLevel() {
    if (ScreenInGameGunBottle* s = screenInGame.Get())
        if (BulletUi* ui = s->bulletUi.Get()) ui->ResetBullet();
    if (Player* p = GetPlayer())
        if (Weapon* w = p->weapon.Get()) w->Reload();
}

// Below three hits it switches the effects off; from the third on, each hit adds a bonus worked
// out from the streak and the previous reward. Without a level it returns first, so no bonus is
// paid.
void GameLevelManager::CheckStreak() {
    GameLevelBottle* lvl = gameLevelBottle.Get();
    if (!lvl) return;
    scoreReward = BottleRules::StreakReward(streakShot, scoreReward);
    if (streakShot < 3) {
        SetEffect(false);
        lvl->StopVibrationEffect();
        return;
    }
    engine::Log::Debug("scoreReward : {0}", scoreReward);
    currentScore += scoreReward;
    // The bonus counts towards the best score too: the best shown never falls below the score.
    SaveHightScore();
    // SaveHightScore refreshes the labels only on a new best, so a bonus that stays below it needs
    // this call to show.
    UpdateTextScore();
    SetEffect(true);
    if (AudioManager* a = ModeServices::Audio()) a->PlayOnceShot(AudioType::Kill5);
    lvl->PLayVibrationEffect();
}

void GameLevelManager::SetEffect(bool on) {
    if (!on) {
        DeActiveEffect();
        return;
    }
    if (Player* p = GetPlayer())
        if (Weapon* w = p->weapon.Get()) w->ActiveEffect(true);
}

// Without a player or weapon yet, it tries once more after 0.5 s; killing the earlier call keeps a
// single retry pending.
void GameLevelManager::DeActiveEffect() {
    Player* p = GetPlayer();
    if (Weapon* w = p ? p->weapon.Get() : nullptr) {
        w->ActiveEffect(false);
        return;
    }
    effectCall_.Kill();
    effectCall_ = engine::Tweens::DelayedCall(*this, kEffectRetry, [this] {
        if (Player* later = GetPlayer())
            if (Weapon* w = later->weapon.Get()) w->ActiveEffect(false);
    }, false);
}

void GameLevelManager::ReStreak() {
    streakShot = 0;
    scoreReward = 0;
    CheckStreak();
}

void GameLevelManager::EndGame() {
    ReStreak();
    ShowWrongTarget();
    engine::Log::Write(engine::LogLevel::Debug, kEndGame);
}

void GameLevelManager::ShowWrongTarget() {
    UIManager* ui = ModeServices::Pages();
    if (!ui) return;
    auto* popup = ui->GetPopup<PopupOutOfBullet>();
    if (!popup) return;
    popup_ = popup;
    // The out-of-rounds popup, for this hit, says what happened: its own title, caption, icon
    // and button, and no ad badge (going on after a wrong target costs nothing).
    if (!wrongTargetShown_) {
        auto key = [](const engine::Handle<engine::Text>& label) {
            const engine::Text* t = label.Get();
            const auto* l = t ? t->GetSceneObject().GetComponent<LocalizedText>() : nullptr;
            return l ? l->key : std::string();
        };
        // Kept only on the first showing: a second wrong target while the notice is up would
        // otherwise record the notice's own texts as the ones to restore. Locale keys are kept
        // rather than words, so that RestorePopupTexts can bind the labels again.
        kept_ = {key(popup->txtTitle), key(txtPopupCaption), key(popup->txtClick),
                 imgPopupIcon ? imgPopupIcon->sprite : nullptr, popup->isShowADSIcon};
    }
    auto bind = [](const engine::Handle<engine::Text>& label, const char* k) {
        if (engine::Text* t = label.Get()) LocalizedText::Bind(*t, k);
    };
    bind(popup->txtTitle, "bottle_wrong_target");
    bind(txtPopupCaption, "bottle_wrong_target_text");
    bind(popup->txtClick, "bottle_continue");
    if (engine::Image* icon = imgPopupIcon.Get()) icon->sprite = wrongTargetIcon;
    popup->SetIsShowADSIcon(false);
    wrongTargetShown_ = true;
    popup->OnShow();
}

// The flag falls before the popup is looked up, so a popup that is gone is not tried again. A
// label with no kept key stays as it is.
void GameLevelManager::RestorePopupTexts() {
    if (!wrongTargetShown_) return;
    wrongTargetShown_ = false;
    PopupOutOfBullet* popup = popup_.Get();
    if (!popup) return;
    auto restore = [](const engine::Handle<engine::Text>& label, const std::string& key) {
        if (engine::Text* t = label.Get(); t && !key.empty()) LocalizedText::Bind(*t, key);
    };
    restore(popup->txtTitle, kept_.title);
    restore(txtPopupCaption, kept_.caption);
    restore(popup->txtClick, kept_.button);
    if (engine::Image* icon = imgPopupIcon.Get()) icon->sprite = kept_.icon;
    popup->SetIsShowADSIcon(kept_.adIcon);
}

void GameLevelManager::Miss() {
    streakShot = 0;
    scoreReward = 0;
    CheckStreak();
    SetShowEmojiMissHit();
}

// Only a higher score is written; an equal one leaves the preference alone, so repeated calls on
// pause, disable and quit write it once.
void GameLevelManager::SaveHightScore() {
    if (currentScore <= hightScore) return;
    hightScore = currentScore;
    ModeServices::SetPref(keyHightScore, hightScore);
    UpdateTextScore();
}

void GameLevelManager::UpdateTextScore() {
    const std::string score = std::to_string(currentScore);
    SetText(txtCurrentScore, score);
    SetText(txtCurrentScore2, score);
    const std::string best = "Best: " + std::to_string(hightScore);
    SetText(txtHightScore, best);
    SetText(txtHightScoreInGame, best);
}

// Three steps of 0.5 s and a pause of 0.5 s make 2 s, the same as kBossIntro, so the introduction
// closes about when the level starts to slide in. If one of the four objects is missing, nothing
// is shown.
void GameLevelManager::ShowInforBoss() {
    engine::SceneObject* hi = objHiBoss.Get();
    engine::SceneObject* title = objTitle.Get();
    engine::SceneObject* boss = objBoss.Get();
    engine::SceneObject* chat = objChat.Get();
    if (!hi || !title || !boss || !chat) return;
    for (engine::SceneObject* o : {title, boss, chat}) {
        engine::Tweens::Kill(o->GetTransform());
        o->GetTransform().SetLocalScale({0, 0, 0});
    }
    if (auto* image = boss->GetComponent<engine::Image>()) image->sprite = level.avtBoss;
    // An older sequence still running would otherwise reach its last step and hide the new
    // introduction.
    engine::Tweens::Kill(*hi);
    engine::Tweens::NewSequence(*hi)
        .AppendCallback([hi] { hi->SetActive(true); })
        .Append(engine::Tweens::Scale(title->GetTransform(), 2.0f, 0.5f))
        .Append(engine::Tweens::Scale(boss->GetTransform(), 5.0f, 0.5f))
        .Append(engine::Tweens::Scale(chat->GetTransform(), 0.7f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([hi] { hi->SetActive(false); });
}

// Heart i shows while i is below the health: 2.5 lights hearts 0, 1 and 2, and 0 or less hides
// them all.
void GameLevelManager::SetHeartBoss(float healthBoss) {
    for (size_t i = 0; i < hearts.size(); ++i)
        if (engine::Image* h = hearts[i].Get()) h->GetSceneObject().SetActive(float(i) < healthBoss);
}

void GameLevelManager::SetShowEmojiMissHit() {
    GameLevelBottle* lvl = gameLevelBottle.Get();
    if (!lvl || !lvl->isBoss) return;
    for (auto& h : lvl->bottles)
        if (Bottle* b = h.Get(); b && b->color == BottleType::Boss) b->ShowEmoji(false);
}

void GameLevelManager::OnPlayClick() {
    if (Player* p = GetPlayer()) p->SetIsStart(true);
}

// Two conditions must hold: the level has arrived, for which its WakeUp sets isStart here, and the
// player's own flag, set by OnPlayClick, is on.
bool GameLevelManager::IsStart() const {
    Player* p = GetPlayer();
    return isStart && p && p->isStart;
}

void GameLevelManager::Restart() {
    currentScore = 0;
    isCanMoreBullet = true;
    currentLevel = 0;
    ReloadForLevel();
    GetLevel();
    UpdateTextScore();
}

// Keeps the score and the level index; the old copy slides out and a fresh one from the template
// brings all its targets back.
void GameLevelManager::RestartCurrentLevel() {
    if (Player* p = GetPlayer())
        if (Weapon* w = p->weapon.Get()) w->Reload();
    GetLevel();
    UpdateTextScore();
}

// Only picks the index; the level itself changes at the next GetLevel.
void GameLevelManager::RandomLevel() {
    currentLevel = BottleRules::ReplayLevelIndex(maxLevel, [this](int lo, int hi) { return DrawRange(lo, hi); });
}

// isBoss is set in the level's Start, so before that a boss level still gets the short 0.51 s
// instead of 2 s.
float GameLevelManager::DelayTime() const {
    GameLevelBottle* lvl = gameLevelBottle.Get();
    return lvl && lvl->isBoss ? kBossIntro : kLevelDelay;
}

}  // namespace propbox
