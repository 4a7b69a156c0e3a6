#include "modes/timebomb/Explode.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/Camera.h"
#include "modes/timebomb/BombBlast.h"
#include "modes/timebomb/BombSetup.h"
#include "modes/timebomb/BrokenScreenPopup.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void Explode::Start() {
    if (!listening_) {
        ModeServices::Listen(EventID::InitBomb, EventHandler(this, &Explode::OnInitBomb));
        listening_ = true;
    }
    if (engine::Image* flash = blastFlash.Get()) flash->color.a = 0;
}

void Explode::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::InitBomb, EventHandler(this, &Explode::OnInitBomb));
    listening_ = false;
}

void Explode::Play() {
    // The burst, in the world where the bomb shows on screen.
    engine::Vector3 at{};
    if (engine::RectTransform* rt = blastPoint.Get())
        if (engine::Camera* cam = engine::Camera::Main()) {
            engine::Vector2 screen = engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center());
            at = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            at.z = 0;
        }
    if (blastPrefab && ModeServices::Pools()) {
        engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(blastPrefab, at, engine::Quaternion{});
        if (BombBlast* blast = t ? t->GetSceneObject().GetComponent<BombBlast>() : nullptr) {
            blast->Play();
            explodeParticle = blast->particles.empty() ? engine::Handle<engine::ParticleSystem>() : blast->particles.front();
        }
    } else if (engine::ParticleSystem* p = explodeParticle.Get()) {
        p->Play();
    }
    if (engine::Image* flash = blastFlash.Get()) {
        engine::Transform& t = flash->GetTransform();
        engine::Tweens::Kill(*flash);
        engine::Tweens::Kill(t);
        flash->color.a = 1;
        t.SetLocalScale({0.35f, 0.35f, 1});
        engine::Tweens::Scale(t, engine::Vector3{1.7f, 1.7f, 1}, 0.5f).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Fade(*flash, 0, 0.5f).SetEase(engine::Ease::InQuad);
    }
    if (engine::Image* picture = charred.Get()) picture->color = charColor;
    brokenIn_ = timeToShowBrokenScene;
}

void Explode::Update() {
    if (brokenIn_ < 0) return;
    brokenIn_ -= engine::Time::DeltaTime();
    if (brokenIn_ > 0) return;
    brokenIn_ = -1;
    ShowBrokenScreen();
}

void Explode::ShowBrokenScreen() {
    // The main scene's detail screen shows the glass over itself; the time bomb scene has
    // its popup for it.
    TimeBomb::BombSetup* bomb = GetSceneObject().GetComponent<TimeBomb::BombSetup>();
    if (UIManager* ui = ModeServices::Pages()) {
        if (auto* screen = ui->GetScreen<ScreenBombDetail>()) screen->ActiveBrokenEffect();
    } else if (ModeTimeBombUI::HasInstance()) {
        if (auto* popup = ModeTimeBombUI::Instance()->GetPopup<TimeBomb::BrokenScreenPopup>()) {
            popup->bombSetup = bomb;
            ModeTimeBombUI::Instance()->ShowPopup<TimeBomb::BrokenScreenPopup>();
        }
    }
    if (AudioManager* audio = ModeServices::Audio(); brokenAudio && audio) audio->PlaySoundBomb(brokenAudio, false);
}

void Explode::OnInitBomb(std::any) {
    brokenIn_ = -1;
    if (engine::Image* picture = charred.Get()) picture->color = engine::Color{1, 1, 1, 1};
}

}  // namespace propbox
