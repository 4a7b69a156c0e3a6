/*
 * Sets the camera's orthographic size as camSize × zoomValue × (extraZoomValue + 1): the zoom
 * button drives the second factor, the slider the third. InitView has to run first, since it takes
 * the camera and the base size that the other methods scale. The weather panel and the shot flash
 * run as tweens of their own.
 */
#include "modes/gun/GunScreenView.h"

#include "engine/world/WorldTweens.h"
#include "modes/gun/Player.h"

namespace propbox {

void GunScreenView::InitView() {
    cam = engine::Camera::Main();
    camSize = cam ? cam->orthographicSize : 5;
    zoomValue = 1;
    isCamEffect = false;
}

// Applied at once, without a tween: camSize 5, zoomed in, slider at 0.5 gives 1.5 × 0.85 × 5 =
// 6.375.
void GunScreenView::OnZoomValueChange(float value) {
    extraZoomValue = value;
    if (engine::Camera* c = cam.Get()) c->orthographicSize = (value + 1) * zoomValue * camSize;
}

void GunScreenView::ToggleZoom(Player* player) {
    isZoom = !isZoom;
    engine::Camera* c = cam.Get();
    if (c) engine::Tweens::Kill(*c);
    if (isZoom) {
        zoomValue = kZoomIn;
        if (c) engine::Tweens::OrthoSize(*c, camSize * kZoomIn * (extraZoomValue + 1), kZoomTime);
        if (btnGroup) btnGroup->SetActive(false);
        if (player) player->ZoomIn();
        if (imgZoom) imgZoom->sprite = spriteZoomIn;
    } else {
        zoomValue = 1;
        if (btnGroup) btnGroup->SetActive(true);
        if (c) engine::Tweens::OrthoSize(*c, camSize * (extraZoomValue + 1), kZoomTime);
        if (player) player->ZoomOut();
        if (imgZoom) imgZoom->sprite = spriteZoomOut;
    }
}

void GunScreenView::Unzoom(Player* player) {
    isZoom = false;
    zoomValue = 1;
    ApplyZoom();
    if (btnGroup) btnGroup->SetActive(true);
    if (imgZoom) imgZoom->sprite = spriteZoomOut;
    if (player) {
        // A zoom move still running would carry the gun off its resting height again.
        engine::Tweens::Kill(player->GetTransform());
        engine::Vector3 at = player->GetTransform().Position();
        player->GetTransform().SetPosition({at.x, 1, at.z});
    }
}

void GunScreenView::ResetSlider() {
    extraZoomValue = 0;
    // No change event is sent, so extraZoomValue and the camera are brought in line by hand.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(0);
    ApplyZoom();
}

void GunScreenView::ApplyZoom() {
    if (engine::Camera* c = cam.Get()) {
        engine::Tweens::Kill(*c);
        c->orthographicSize = camSize * zoomValue * (extraZoomValue + 1);
    }
}

void GunScreenView::ToggleEffectPanel() {
    isCamEffect = !isCamEffect;
    engine::Button* button = btnCamEffect.Get();
    if (button) button->interactable = false;
    if (engine::RectTransform* panel = rtfEffectButton.Get()) {
        // Going in, the panel rises by its own height, whatever that is.
        float y = isCamEffect ? kPanelOut : panel->Size().y;
        engine::Tweens::Kill(*panel);
        engine::Tweens::AnchorPosY(*panel, y, kPanelTime).OnComplete([button] {
            if (button) button->interactable = true;
        });
    } else if (button) {
        // With no panel there is no tween to re-enable the button.
        button->interactable = true;
    }
}

void GunScreenView::Flash(engine::Image& flash, float time) {
    engine::Image* f = &flash;
    engine::Tweens::Kill(*f);
    engine::Tweens::Fade(*f, 1, time).OnComplete([f, time] { engine::Tweens::Fade(*f, 0, time); });
}

}  // namespace propbox
