// GunScreenView.h — the view controls every in-game gun screen has: the zoom button and slider
// over the shared main camera, the weather panel that slides out under its button, and the
// white shot flash. The screens keep their own sounds and decide when each runs.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"

namespace propbox {

class Player;

class GunScreenView {
public:
    static constexpr float kZoomIn = 0.85f;
    static constexpr float kZoomTime = 1.0f;
    static constexpr float kPanelTime = 0.5f;
    static constexpr float kPanelOut = -30;   // the weather panel's anchored y when out

    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Image> imgZoom;
    engine::Sprite spriteZoomIn, spriteZoomOut;
    engine::Handle<engine::Button> btnCamEffect;
    engine::Handle<engine::RectTransform> rtfEffectButton;   // the weather panel
    engine::Handle<engine::SceneObject> btnGroup;            // hidden while zoomed in
    bool isZoom = false;
    bool isCamEffect = false;    // the weather panel is out
    engine::Handle<engine::Camera> cam;
    float camSize = 5;
    float zoomValue = 1;         // 1, or kZoomIn while zoomed in
    float extraZoomValue = 0;    // the slider's value

    // The slider moves the camera out from its size at the screen's start (times the zoom).
    void OnZoomValueChange(float value);

protected:
    // Takes the main camera and its size, unzoomed, the weather panel in.
    void InitView();
    // Zooms in or back out over kZoomTime, the controls hidden while in; `player`, when given,
    // moves its gun with the view.
    void ToggleZoom(Player* player);
    // Back to the unzoomed view at once, its controls shown; `player`, when given, stops its
    // zoom move and stands at its resting height again.
    void Unzoom(Player* player);
    // The camera at once at the size the zoom and the slider give (the camera is shared by the
    // gun screens, each with its own zoom).
    void ApplyZoom();
    // A new gun opens at its own size: the slider back at its start, the camera with it.
    void ResetSlider();
    // Slides the weather panel out or in; its button waits for the slide to end.
    void ToggleEffectPanel();
    // The flash shows and fades, `time` each way.
    static void Flash(engine::Image& flash, float time);
};

}  // namespace propbox
