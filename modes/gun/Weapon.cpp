/*
 * Runs a gun's firing cycle around one counter, bulletCout. Shoot takes a round, starts the
 * recoil, plays sound, haptics and effects, and reports the count to the screen found by Display;
 * Brust and FastShoot both go through it, paced by a coroutine and by the fire rate. When the
 * count reaches zero, the magazine is refilled or the reload prompt appears, and a delayed check
 * decides whether the out-of-bullets popup opens. OnInit has to come first, as it supplies the
 * gun's data and fills the magazine.
 */
#include "modes/gun/Weapon.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "data/DataBombUser.h"
#include "engine/devices/Devices.h"
#include "engine/world/ParticleSystem.h"
#include "modes/gun/Player.h"
#include "modes/gun/WeaponDisplay.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
// Fixed lines of the shot path are kept as strings so that logging them allocates nothing.
const std::string kShoot = "Shoot";
const std::string kReload = "Reload";
const std::string kHitchDone = "isHiychhhh";
const std::string kClear = "Clear ++++++++++++++++++++++++++++++++++++++";
const std::string kInGameScreen = "ScreenInGameGun";
const std::string kOutOfBulletPopup = "PopupOutOfBullet";


// Turns `body` about z to `degrees` (signed). Tweened through its angle alone, so that a recoil
// on every shot allocates nothing.
engine::TweenHandle RollTo(engine::Transform& body, float degrees, float duration) {
    engine::Transform* t = &body;
    engine::TweenHandle h = engine::Tweens::To<float>(
        [t] {
            // Angles read back from 0 to 360, so a roll of -2 returns as 358. Taking off 360 gives
            // -2 again, and the way back to 0 is two degrees instead of almost a full turn.
            float z = t->LocalEulerAngles().z;
            return z > 180 ? z - 360 : z;
        },
        [t](const float& z) { t->SetLocalEulerAngles({0, 0, z}); }, degrees, duration);
    // Ties the roll to the body, so that the Kill in Hitch stops it together with the sideways
    // move.
    h.SetTarget(body);
    return h;
}
}  // namespace

void Weapon::OnInit(const GunData& gunData, Player* holder) {
    player = holder;
    InitCommon(gunData);
}

// Leaves player untouched. With no player set, EffectsOn is false and a dry magazine shows the
// prompt instead of refilling itself.
void Weapon::OnInit(const GunData& gunData) { InitCommon(gunData); }

void Weapon::InitCommon(const GunData& gunData) {
    data = gunData;
    // FastShoot measures its first shot from this moment, although nothing has been fired yet.
    cachedShootTime = float(engine::Time::Now());
    if (objReload) objReload->SetActive(false);
    // Sets x back to 1, which undoes any mirroring by Rotate; y and z keep their values.
    engine::Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale({1, s.y, s.z});
    bulletCout = data.gunConfig.maxBullet;
    ReportCount();
    delayShoot = data.gunConfig.fireRate;
}

void Weapon::Brust() {
    // A new burst replaces the one still running, so two never interleave their shots.
    if (coroutineBrust) StopRoutine(coroutineBrust);
    coroutineBrust = StartRoutine(BrustRoutine());
}

engine::Routine Weapon::BrustRoutine() {
    // Worked out once, so later changes to delayShoot do not alter a running burst. The loop does
    // not stop on a dry magazine: with three shots due, two rounds left and no automatic refill,
    // the third call only plays the empty click.
    const GunRules::Burst burst = GunRules::BurstOf(data.gunConfig.burstBullet, delayShoot);
    for (int i = 0; i < burst.shots; ++i) {
        Shoot(false);
        co_await engine::WaitSeconds(burst.pause);
    }
}

void Weapon::Shoot(bool isDemo) {
    if (PlayEmptyIfDry()) return;
    // The round must go before StartRecoil, which recognises the last shot by a count of zero.
    UseRound(isDemo);
    StartRecoil();
    PlayShootClip();
    ShotImpact();
    Fire();
    engine::Log::Write(engine::LogLevel::Debug, kShoot);
    FlashScreen();
    // Comes before AfterShot so that the display sees the zero. With an automatic refill and a
    // magazine of 30, the last shot reports 0 here and AfterShot then reports 30.
    ReportCount();
    AfterShot(true);
}

void Weapon::FastShoot() {
    float now = float(engine::Time::Now());
    // The time moves only when a call is let through. At a rate of 0.05 s, after a shot at 10.00 a
    // call at 10.03 is refused and one at 10.06 fires and becomes the new base, so lost time is
    // not caught up. An empty magazine clicks at the same pace.
    if (GunRules::RateAllows(now, cachedShootTime, data.gunConfig.fireRate)) {
        Shoot(false);
        cachedShootTime = now;
    }
}

void Weapon::Fire() {
    engine::SceneObject* fire = objFire.Get();
    if (!fire || !EffectsOn()) return;
    engine::Transform* t = &fire->GetTransform();
    // A shot during the previous flash restarts the growth from the current size. Undisturbed, the
    // flash takes 0.2 s: 0.1 up and 0.1 down.
    engine::Tweens::Kill(*t);
    engine::Tweens::Scale(*t, engine::Vector3{1, 1, 1}, 0.1f).OnComplete([t] {
        engine::Tweens::Scale(*t, engine::Vector3{0, 0, 0}, 0.1f);
    });
}

void Weapon::Hitch() {
    isHitch = true;
    // Checked before the body is looked up, so that a weapon without a recoiling part still
    // handles its last round.
    if (bulletCout == 0) OnMagazineEmptied();
    engine::Transform* body = gunBody.Get();
    if (!body) {
        // Lasts as long as the real recoil, 0.065 s out plus 0.035 s back, so isHitch behaves
        // alike with or without a body.
        After(0.1f, [this] { isHitch = false; });
        return;
    }
    engine::Tweens::Kill(*body);
    RollTo(*body, -2, 0.065f);
    engine::Tweens::LocalMoveX(*body, 0.2f, 0.065f).OnComplete([this, body] {
        engine::Tweens::LocalMoveX(*body, 0.0f, 0.035f);
        // The flag falls only when the roll back ends; until then StartRecoil starts no new
        // recoil.
        RollTo(*body, 0, 0.035f).OnComplete([this] { isHitch = false; });
    });
}

void Weapon::Clear() {
    engine::Log::Write(engine::LogLevel::Debug, kClear);
    if (engine::SceneObject* fire = objFire.Get()) engine::Tweens::Kill(fire->GetTransform());
}

void Weapon::Reload() {
    if (objReload) objReload->SetActive(false);
    if (AudioManager* a = ModeServices::Audio(); a && data.gunSound.reloadClip)
        a->PlayOnceShot(data.gunSound.reloadClip);
    bulletCout = data.gunConfig.maxBullet;
    // The magazine is full at once, but the display follows 0.3 s later. A second reload restarts
    // that wait, and the call reports the count as it stands when it runs, including shots fired
    // meanwhile.
    pendingReport_.Kill();
    pendingReport_ = After(0.3f, [this] { ReportCount(); });
}

void Weapon::Rotate() {
    // Flips the sign of x, so a second call restores the first state. The text takes over the
    // weapon's whole new scale, y and z included.
    engine::Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-s.x, s.y, s.z});
    if (engine::Transform* text = tfText.Get()) text->SetLocalScale({-s.x, s.y, s.z});
}

// A call from the base destructor would no longer reach a subclass's ReleaseEffects; from here it
// does.
void Weapon::OnDestroy() {
    Player* p = player.Get();
    // While the whole scene goes, the pools go with it and nothing needs returning.
    if (p && !p->GetSceneObject().IsDestroying()) ReleaseEffects();
}

// ---- shared steps --------------------------------------------------------------------------

bool Weapon::PlayEmptyIfDry() {
    if (!GunRules::Dry(bulletCout)) return false;
    if (AudioManager* a = ModeServices::Audio()) a->PlayOnceShot(AudioType::Empty);
    return true;
}

void Weapon::StartRecoil() {
    // Hitch makes the zero check itself, so either branch handles the emptied magazine once.
    if (!isHitch) Hitch();
    // The last round fired during a recoil still empties the magazine: without this the popup
    // would never open for guns that fire faster than the recoil lasts.
    else if (bulletCout == 0) OnMagazineEmptied();
}

void Weapon::PlayShootClip() {
    if (AudioManager* a = ModeServices::Audio(); a && data.gunSound.shootClip) a->PlayOnceShot(data.gunSound.shootClip);
}

void Weapon::ShotImpact() { engine::Devices::GetHaptics().Impact(engine::HapticImpact::Medium); }

void Weapon::AfterShot(bool logReload) {
    if (bulletCout != 0) return;
    if (logReload) engine::Log::Write(engine::LogLevel::Debug, kReload);
    Player* p = player.Get();
    // A missing player counts as having no automatic reload.
    if (!p || !p->isReload) {
        if (objReload) objReload->SetActive(true);
    } else {
        // The check scheduled by OnMagazineEmptied is still pending; it will find rounds and give
        // the touches back.
        bulletCout = data.gunConfig.maxBullet;
        ReportCount();
    }
}

void Weapon::OnMagazineEmptied() {
    if (WeaponDisplay* d = Display()) d->SetTakesTouches(false);
    // Emptying the magazine again within the 1.2 s restarts the wait, so only one check is ever
    // pending.
    pendingCheck_.Kill();
    pendingCheck_ = After(kOutOfBulletsDelay, [this] { CheckOutOfBullets(); });
}

void Weapon::CheckOutOfBullets() {
    engine::Log::Write(engine::LogLevel::Debug, kHitchDone);
    // The count is read only now, so a refill at any point during the delay prevents the popup.
    // When it does open, touches stay off here, as the popup restores them on closing.
    if (bulletCout <= 0) {
        OpenOutOfBullets();
    } else if (WeaponDisplay* d = Display()) {
        d->SetTakesTouches(true);   // refilled meanwhile (automatic reload): no popup to wait for
    }
}

void Weapon::OpenOutOfBullets() {
    if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup(kOutOfBulletPopup);
    ModeServices::LoadBannerAds();
}

void Weapon::TorchPulse() {
    Player* p = player.Get();
    if (!p || !p->device) return;
    DataBombUser* settings = Settings();
    if (!settings || !settings->HasFlashOn()) return;
    static const std::string kFlash = "flash ---- True";
    engine::Log::Write(engine::LogLevel::Debug, kFlash);
    engine::CameraDevice* camera = p->device;
    camera->SetTorch(true);
    // Not tied to the weapon: the torch goes off even when the gun is put away meanwhile.
    engine::Tweens::DetachedCall(kTorchPulse, [camera] { camera->SetTorch(false); });
}

bool Weapon::EffectsOn() const {
    // Without a player, effects count as switched off.
    Player* p = player.Get();
    return p && p->isEffect;
}

DataBombUser* Weapon::Settings() const {
    DataManager* store = ModeServices::Store();
    return store ? store->GetData<DataBombUser>() : nullptr;
}

// Shown screens that are not a WeaponDisplay are passed over, and the first match in the map's
// order wins. The fallback does not ask whether the gun screen is showing, so it can receive a
// count while hidden. Null means nobody to report to, which callers must check.
WeaponDisplay* Weapon::Display() const {
    if (!ModeServices::Pages()) return nullptr;
    UIManager* ui = ModeServices::Pages();
    // The shown screen that fires the weapon (the in-game gun screen, the older in-game screen),
    // else the in-game gun screen.
    for (auto& [name, screen] : ui->dicScreens)
        if (screen && screen->isShowing)
            if (auto* d = dynamic_cast<WeaponDisplay*>(screen.Get())) return d;
    return dynamic_cast<WeaponDisplay*>(ui->FindScreen(kInGameScreen));
}

void Weapon::ReportCount() {
    if (WeaponDisplay* d = Display()) d->UpdateBullet(bulletCout);
}

void Weapon::FlashScreen() {
    if (WeaponDisplay* d = Display()) d->ShowFlashScreen();
}

engine::TweenHandle Weapon::After(float delay, std::function<void()> call) {
    // Bound to this weapon, which is what lets the callers' lambdas capture a bare this.
    return engine::Tweens::DelayedCall(*this, delay, std::move(call));
}

void Weapon::DespawnFx(engine::Transform* fx, bool stopParticles, bool logName) {
    if (!fx || fx->IsDestroying()) return;
    if (stopParticles)
        if (auto* ps = fx->GetSceneObject().GetComponent<engine::ParticleSystem>()) ps->Stop();
    if (logName) engine::Log::Debug("{0} - destroy", fx->GetSceneObject().Name());
    // Without a pool manager the effect is only switched off, not destroyed.
    if (PoolManager* pools = ModeServices::Pools()) pools->DespawnObject(fx);
    else fx->GetSceneObject().SetActive(false);
}

void Weapon::Track(std::vector<engine::TweenHandle>& list, const engine::TweenHandle& call) {
    // Finished calls are dropped before the new one is added, so the list does not grow during
    // long fire: five handles with three finished become two, then three.
    std::erase_if(list, [](const engine::TweenHandle& h) { return !h.IsActive(); });
    list.push_back(call);
}

void Weapon::Forget(std::vector<engine::Handle<engine::Transform>>& list, engine::Transform* fx) {
    // Removes the first match only, and an effect not in the list changes nothing. A null fx would
    // match the first handle whose object is gone.
    auto it = std::find_if(list.begin(), list.end(), [fx](const auto& h) { return h.Get() == fx; });
    if (it != list.end()) list.erase(it);
}

}  // namespace propbox
