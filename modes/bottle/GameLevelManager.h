// GameLevelManager.h — runs the bottle shooter: loads the levels of the level list as its
// children, keeps the score, the best score (the preference "HightScore") and the hit streak,
// rewards streaks of three hits and more with growing bonus points, the gun's streak effect, a
// fanfare and a shaking level, and moves on when the last target of a level falls. Every time
// it is enabled (the game screen shows) a new run starts at the first level.
#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/bottle/LevelConfig.h"

namespace propbox {

class Bottle;
class BottleGunLevelAsset;
class GameLevelBottle;
class Player;
class PopupOutOfBullet;
class ScreenInGameGunBottle;

class GameLevelManager : public MonoSingleton<GameLevelManager> {
    PROPBOX_TYPE_NAME(GameLevelManager)
public:
    static constexpr const char* kHightScoreKey = "HightScore";
    static constexpr float kBossIntro = 2.0f, kLevelDelay = 0.51f;
    static constexpr float kEffectRetry = 0.5f;
    static constexpr float kBannerSeconds = 5;

    int32_t currentLevel = 0;
    int32_t maxLevel = 0;
    int32_t streakShot = 0;
    int32_t scoreReward = 0;
    bool isStart = false;
    LevelConfig level;
    std::string keyHightScore = kHightScoreKey;
    int32_t currentScore = 0;
    engine::Handle<engine::Text> txtCurrentScore, txtCurrentScore2;
    int32_t hightScore = 0;
    engine::Handle<engine::Text> txtHightScore, txtHightScoreInGame;
    engine::Handle<engine::Text> txtNotifi;
    engine::Handle<engine::SceneObject> objBanner;   // the banner's backing, shown while it has text
    // The out-of-rounds popup's caption and picture, and the picture it shows after a red bottle.
    engine::Handle<engine::Text> txtPopupCaption;
    engine::Handle<engine::Image> imgPopupIcon;
    engine::Sprite wrongTargetIcon;
    engine::Handle<GameLevelBottle> gameLevelBottle;
    engine::Handle<engine::SceneObject> objHiBoss, objTitle, objBoss, objChat;
    engine::Handle<engine::SceneObject> btnFire;
    bool isCanMoreBullet = true;
    std::vector<engine::Handle<engine::Image>> hearts;

    // Authored beside them: the level list, the game screen whose magazine display a new level
    // resets, and the level number shown in the game.
    const BottleGunLevelAsset* levelAsset = nullptr;
    engine::Handle<ScreenInGameGunBottle> screenInGame;
    engine::Handle<engine::Text> txtLevel;

    void GetLevel();
    void UpdateLevel();
    void Scored();
    void CheckNextLevel(Bottle& bottle);
    void CheckStreak();
    void ReStreak();
    int GetStreak() const { return streakShot; }
    void EndGame();
    // A projectile left the field without a hit.
    void Miss();
    void SaveHightScore();
    void UpdateTextScore();
    void ShowInforBoss();
    void SetHeartBoss(float healthBoss);
    void SetShowEmojiMissHit();
    void DeActiveEffect();
    void OnPlayClick();
    bool IsStart() const;
    void Restart();
    void RestartCurrentLevel();
    void RandomLevel();
    float DelayTime() const;
    void SetIsCanMoreBullet() { isCanMoreBullet = !isCanMoreBullet; }

    Player* GetPlayer() const;
    int LevelCount() const;

    void Initiate() override;   // when created
    void OnEnable() override;   // a new run
    void OnDisable() override;  // the level objects go; the best score is kept
    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnQuitting() override { SaveHightScore(); }

private:
    void ReloadForLevel();
    void SetEffect(bool on);
    void ShowWrongTarget();
    void RestorePopupTexts();
    int DrawRange(int lo, int hi);
    engine::TweenHandle bannerCall_, effectCall_;
    engine::SequenceHandle bannerPulse_;
    void SetBanner(const std::string& text);
    bool wrongTargetShown_ = false;
    engine::Handle<PopupOutOfBullet> popup_;
    // What the popup showed before a red bottle turned it into the wrong-target notice.
    struct Kept {
        std::string title, caption, button;
        engine::Sprite icon;
        bool adIcon = true;
    } kept_;
};

}  // namespace propbox
