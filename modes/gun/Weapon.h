// Weapon.h — the scene object copied from a catalogue entry's template when a gun is taken up:
// owns the magazine, fires shots with sound, vibration, recoil and effects, reloads, and
// reports the round count. Subclasses give each kind of weapon its own shot effect.
#pragma once

#include <functional>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/world/WorldTweens.h"
#include "modes/gun/GunData.h"
#include "modes/gun/rules/GunRules.h"

namespace propbox {

class Player;
class WeaponDisplay;
class DataBombUser;

class Weapon : public engine::Component {
    PROPBOX_TYPE_NAME(Weapon)
public:
    static constexpr float kOutOfBulletsDelay = 1.2f;   // from the emptying shot to the popup
    static constexpr float kTorchPulse = 0.05f;

    engine::Handle<engine::Transform> gunBody;      // the part that recoils (authored)
    engine::Handle<engine::SceneObject> objFire;    // muzzle flash or fire effect (authored)
    engine::Handle<engine::SceneObject> objReload;  // reload prompt (authored)
    engine::Handle<engine::Transform> tfText;       // mirrored together with the weapon (authored)
    int32_t bulletCout = 0;
    GunData data;
    float cachedShootTime = 0;                      // game time of the last rate-limited shot
    engine::Handle<Player> player;
    bool isHitch = false;                           // a recoil is running
    float delayShoot = 0.2f;                        // the pause between burst shots
    engine::RoutineHandle coroutineBrust;

    virtual void OnInit(const GunData& gunData, Player* holder);
    virtual void OnInit(const GunData& gunData);
    virtual void Brust();
    virtual void Shoot(bool isDemo);
    virtual void Fire();
    virtual void FastShoot();
    virtual void Hitch();
    virtual void Clear();
    virtual void ActiveEffect(bool isOnEffect) { (void)isOnEffect; }
    void Reload();
    void Rotate();

    void OnDestroy() override;

protected:
    // Returns the weapon's live pooled effects when it is destroyed without Clear (a gun taken
    // up over another); their own timers end with the weapon.
    virtual void ReleaseEffects() {}

    // The shared steps of the shots, in the order the shots use them.
    bool PlayEmptyIfDry();                 // true (and the Empty click) when no round is left
    void UseRound(bool isDemo) { bulletCout = GunRules::TakeRound(bulletCout, isDemo).rounds; }
    void StartRecoil();                    // unless one is running
    void PlayShootClip();
    void ShotImpact();                     // medium haptic pulse
    void AfterShot(bool logReload);        // the prompt or the automatic refill of a dry magazine
    void OnMagazineEmptied();              // stops touches; the popup follows unless refilled
    void OpenOutOfBullets();               // the popup at once
    void TorchPulse();

    bool EffectsOn() const;                // the player's effect switch
    DataBombUser* Settings() const;
    WeaponDisplay* Display() const;
    void ReportCount();
    void FlashScreen();
    // A delayed call on unscaled time that ends with this weapon.
    engine::TweenHandle After(float delay, std::function<void()> call);
    static void DespawnFx(engine::Transform* fx, bool stopParticles, bool logName);
    // Keeps `call` among the pending calls of `list`, dropping those that have run.
    static void Track(std::vector<engine::TweenHandle>& list, const engine::TweenHandle& call);
    static void Forget(std::vector<engine::Handle<engine::Transform>>& list, engine::Transform* fx);

private:
    void InitCommon(const GunData& gunData);
    void CheckOutOfBullets();
    engine::Routine BrustRoutine();
    engine::TweenHandle pendingCheck_;
    engine::TweenHandle pendingReport_;
};

}  // namespace propbox
