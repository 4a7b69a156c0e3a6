// BoardView.h — the camera over the board. A new board opens fitted: whole and centred, with
// cells of at least kMinCellPixels canvas pixels (a board too large for that opens centred and
// is panned). A zoom gesture (two fingers, the mouse wheel) zooms about the pointer between the
// fitted view and large cells; a drag on the board pans it; the board never leaves the view.
#pragma once

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"

namespace propbox {

class BoardView : public engine::Component {
public:
    static constexpr float kMinCellPixels = 40;    // canvas pixels a cell has at least when fitted
    static constexpr float kMaxCellPixels = 240;   // the closest zoom
    static constexpr float kDragThreshold = 24;    // canvas pixels a press moves before it pans
    // The part of the view's height the board may use when no bars are given.
    static constexpr float kBoardBand = 0.57f;

    engine::Handle<engine::Camera> camera;   // authored: the main camera
    // Authored: the opaque strips of the controls above and below the board. The board fits,
    // centres and pans in the band between them, so no cell hides under the controls.
    engine::Handle<engine::RectTransform> topCover, bottomCover;

    // The band between the covers, as parts of the view's height from its bottom edge.
    struct Band {
        float low = 0, high = 1;
        float Height() const { return high - low; }
        float Middle() const { return (low + high) * 0.5f; }
    };
    Band VisibleBand() const;

    // The first view of a width × height board: centred, whole where cells of the least size allow.
    void Fit(int width, int height);
    // The current press has become a pan: its release is no tap and its hold no flag.
    bool Panning() const { return panning_; }
    float FittedSize() const { return fitSize_; }

    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // pans and zooms by input

    // The orthographic size that shows a width × height board whole (with half a cell around)
    // within `band` of the view's height, for a view of `aspect` (width / height), but never so
    // large that cells drop under the least size (`referenceWidth` canvas pixels across the view).
    static float FitSize(int width, int height, float aspect, float band = kBoardBand, float referenceWidth = 1080);

private:
    void Clamp();
    float CentreY(float viewHeight) const;   // the camera's y that centres the board in the band
    void ZoomAbout(float factor, engine::Vector2 screen);
    int width_ = 0, height_ = 0;
    float fitSize_ = 5, closest_ = 1;
    bool pressed_ = false, panning_ = false;
    engine::Vector2 pressAt_{};
    engine::Vector3 cameraAtPress_{};
};

}  // namespace propbox
