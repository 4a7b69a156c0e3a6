/*
 * Runs a bomb's explosion as three timers that Play starts and Update advances: the white flash,
 * the shake and the wait for the cracked screen. A negative flashAge_ or brokenIn_ means that
 * timer is idle. The shake moves the page and the main camera around positions saved when it
 * starts. OnInitBomb cancels what is still running and shows the bomb's parts again, so a reset
 * may come at any moment of the effect.
 */
#include "modes/timebomb/Explode.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "modes/timebomb/BombBlast.h"
#include "modes/timebomb/BombSetup.h"
#include "modes/timebomb/BrokenScreenPopup.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void Explode::Start() {
    // The flag keeps a second Start from registering the handler twice, and tells OnDestroy
    // whether there is one to remove.
    if (!listening_) {
        ModeServices::Listen(EventID::InitBomb, EventHandler(this, &Explode::OnInitBomb));
        listening_ = true;
    }
    if (engine::Image* flash = screenFlash.Get()) {
        flash->color.a = 0;
        flash->raycastTarget = false;
        flash->GetSceneObject().SetActive(false);   // drawn only while it flashes
    }
}

void Explode::OnDestroy() {
    // The camera is not part of this object and can outlive it, so a running shake must be undone
    // before the saved positions are lost.
    EndShake();
    if (listening_) ModeServices::Unlisten(EventID::InitBomb, EventHandler(this, &Explode::OnInitBomb));
    listening_ = false;
}

void Explode::OnDisable() { EndShake(); }

void Explode::Play() {
    // The blast, in the world where the bomb shows on screen.
    engine::Vector3 at{};
    if (engine::RectTransform* rt = blastPoint.Get())
        if (engine::Camera* cam = engine::Camera::Main()) {
            // The picture's centre goes from its own rect to screen pixels and then to the world,
            // where z is flattened to 0. With no blastPoint or no main camera the blast stays at
            // the world's origin.
            engine::Vector2 screen = engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center());
            at = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            at.z = 0;
        }
    // The authored particle system plays only when the prefab or the pool is absent. A pooled
    // blast replaces explodeParticle with its own first system, or empties the handle if it has
    // none.
    if (blastPrefab && ModeServices::Pools()) {
        engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(blastPrefab, at, engine::Quaternion{});
        if (BombBlast* blast = t ? t->GetSceneObject().GetComponent<BombBlast>() : nullptr) {
            blast->Play();
            explodeParticle = blast->particles.empty() ? engine::Handle<engine::ParticleSystem>() : blast->particles.front();
        }
    } else if (engine::ParticleSystem* p = explodeParticle.Get()) {
        p->Play();
    }
    // The bomb is blown apart: nothing of it stays on screen until it is set up again.
    for (auto& part : bombParts)
        if (engine::SceneObject* o = part.Get()) o->SetActive(false);
    if (engine::Image* flash = screenFlash.Get()) {
        // The guard gets unscaled time, so slowed game time does not distort the spacing of
        // flashes it sees. The level it returns is the one the whole fade starts from.
        flashTop_ = guard_.Allow(engine::Time::UnscaledNow(), flashPeak);
        flashAge_ = 0;
        flash->color.a = flashTop_;
        flash->GetSceneObject().SetActive(true);
    }
    StartShake();
    brokenIn_ = timeToShowBrokenScene;
}

double Explode::NextFrameNeeded() const {
    const float scale = GetSceneObject().GetEngine().GetTime().timeScale;
    // The wait is kept in game seconds and divided by the time scale: 1.1 s left at scale 0.5
    // gives 2.2. At scale 0 the wait does not advance, so no frame is asked for, and the division
    // by zero is avoided.
    return brokenIn_ >= 0 && scale > 0 ? double(brokenIn_) / double(scale) : kNoFrameNeeded;
}

void Explode::Update() {
    const float dt = engine::Time::DeltaTime();
    if (flashAge_ >= 0)
        if (engine::Image* flash = screenFlash.Get()) {
            // Full white in the frame of the blast, fading fast: bright longest at the start.
            const float left = std::max(0.0f, 1 - flashAge_ / flashSeconds);
            // Squaring makes the fade steep: after 0.175 s of 0.35 s, left is 0.5 and the alpha is
            // a quarter of flashTop_. The age grows only afterwards, so the first update still
            // draws the full level.
            flash->color.a = flashTop_ * left * left;
            flashAge_ += dt;
            if (left <= 0) {
                flashAge_ = -1;
                flash->GetSceneObject().SetActive(false);
            }
        }
    StepShake(dt);
    if (brokenIn_ < 0) return;
    brokenIn_ -= dt;
    if (brokenIn_ > 0) return;
    // Back to idle before the glass is shown, so later updates return early and it appears once
    // per explosion.
    brokenIn_ = -1;
    ShowBrokenScreen();
}

void Explode::StartShake() {
    if (shakeSeconds <= 0 || shakeCanvasUnits <= 0) return;
    // Rest positions are taken only when no shake is running. A second blast during a shake would
    // otherwise save a jolted position as the place to return to; it just restarts the time.
    if (shakeLeft_ <= 0) {
        if (engine::RectTransform* page = shakeTarget.Get()) pageOrigin_ = page->AnchoredPosition();
        if (engine::Camera* cam = engine::Camera::Main()) {
            shakenCamera_ = &cam->GetTransform();
            cameraOrigin_ = cam->GetTransform().Position();
        }
    }
    shakeLeft_ = shakeSeconds;
}

void Explode::StepShake(float dt) {
    if (shakeLeft_ <= 0) return;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0) {
        EndShake();
        return;
    }
    // A fresh jolt every frame, its reach falling off with the square of the time left.
    const float k = shakeLeft_ / shakeSeconds, reach = shakeCanvasUnits * k * k;
    engine::Random& rnd = GetSceneObject().GetEngine().GetRandom();
    const engine::Vector2 jolt{rnd.Range(-1.0f, 1.0f) * reach, rnd.Range(-1.0f, 1.0f) * reach};
    // The jolt is added to the saved origin, not to the current position, so the offsets do not
    // pile up into a drift.
    if (engine::RectTransform* page = shakeTarget.Get()) page->SetAnchoredPosition(pageOrigin_ + jolt);
    if (engine::Transform* cam = shakenCamera_.Get())
        if (engine::Camera* c = cam->GetSceneObject().GetComponent<engine::Camera>()) {
            // An orthographic size is half the view's height, so twice that over the canvas height
            // gives world units per canvas unit. With size 5 and a canvas 1920 high, a jolt of 56
            // units moves the camera about 0.29.
            const float worldPerUnit = c->orthographicSize * 2 / engine::Canvas::Size(GetSceneObject().GetEngine()).y;
            cam->SetPosition(cameraOrigin_ + engine::Vector3{jolt.x * worldPerUnit, jolt.y * worldPerUnit, 0});
        }
}

void Explode::EndShake() {
    // Calls with no shake behind them stop here. Before the first shake pageOrigin_ is still zero,
    // and writing it would move the page.
    if (shakeLeft_ <= 0 && !shakenCamera_) return;
    shakeLeft_ = 0;
    if (engine::RectTransform* page = shakeTarget.Get()) page->SetAnchoredPosition(pageOrigin_);
    if (engine::Transform* cam = shakenCamera_.Get()) cam->SetPosition(cameraOrigin_);
    shakenCamera_.Reset();
}

void Explode::ShowBrokenScreen() {
    // The main scene's detail screen shows the glass over itself; the time bomb scene has
    // its popup for it.
    TimeBomb::BombSetup* bomb = GetSceneObject().GetComponent<TimeBomb::BombSetup>();
    if (UIManager* ui = ModeServices::Pages()) {
        if (auto* screen = ui->GetScreen<ScreenBombDetail>()) screen->ActiveBrokenEffect();
    } else if (ModeTimeBombUI::HasInstance()) {
        if (auto* popup = ModeTimeBombUI::Instance()->GetPopup<TimeBomb::BrokenScreenPopup>()) {
            // The popup is given its bomb before it is shown, because closing it sets that bomb up
            // again.
            popup->bombSetup = bomb;
            ModeTimeBombUI::Instance()->ShowPopup<TimeBomb::BrokenScreenPopup>();
        }
    }
    if (AudioManager* audio = ModeServices::Audio(); brokenAudio && audio) audio->PlaySoundBomb(brokenAudio, false);
}

void Explode::OnInitBomb(std::any) {
    // Without this, a wait left over from the explosion would put the cracked screen over the
    // freshly set up bomb.
    brokenIn_ = -1;
    flashAge_ = -1;
    if (engine::Image* flash = screenFlash.Get()) {
        flash->color.a = 0;
        flash->GetSceneObject().SetActive(false);
    }
    EndShake();
    for (auto& part : bombParts)
        if (engine::SceneObject* o = part.Get()) o->SetActive(true);
}

}  // namespace propbox
