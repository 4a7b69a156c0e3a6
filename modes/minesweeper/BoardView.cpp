/*
 * Fits, zooms and pans an orthographic camera over the board. Fit stores the board's size and the
 * zoom limits that the rest works from, so Update ignores input until a board has been fitted.
 * While input is open, Update applies the zoom, then the drag, and Clamp has the last word on the
 * position.
 */
#include "modes/minesweeper/BoardView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "modes/minesweeper/MineGameManager.h"

namespace propbox {

namespace {
// Orthographic size at which `cellPixels` canvas pixels make one world unit across the view.
float SizeForCells(float cellPixels, float aspect, float referenceWidth) {
    // At aspect 0.5, 40-pixel cells on a 1080-pixel canvas give 27: the view is 54 units high and
    // 27 wide, and 27 × 40 is 1080.
    return referenceWidth / (cellPixels * 2 * aspect);
}
}  // namespace

float BoardView::FitSize(int width, int height, float aspect, float band, float referenceWidth) {
    aspect = std::max(aspect, 0.1f);
    band = std::max(band, 0.1f);
    const float across = (float(width) + 1) / (2 * aspect);      // the board's width fills the view
    const float up = (float(height) + 1) / (2 * band);           // its height fits between the bars
    // The larger size satisfies both directions, and the cap stops cells shrinking. At aspect 0.5
    // and band 0.5, a 9 × 14 board needs 10 across and 15 up, so it gets 15; a 40 × 40 board needs
    // 41 but stops at 27.
    return std::min(std::max(across, up), SizeForCells(kMinCellPixels, aspect, referenceWidth));
}

BoardView::Band BoardView::VisibleBand() const {
    const float fallback = (1 - kBoardBand) * 0.5f;
    Band band{fallback, 1 - fallback};
    const engine::RectTransform* top = topCover.Get();
    const engine::RectTransform* bottom = bottomCover.Get();
    const float screenH = float(GetSceneObject().GetEngine().ScreenHeight());
    if (!top || !bottom || screenH <= 0) return band;
    // Screen y grows downwards: the top cover's lower edge and the bottom cover's upper edge.
    const engine::Rect t = top->GetRect(), b = bottom->GetRect();
    const float topEdge = engine::Canvas::LocalToScreen(*top, {t.Center().x, t.yMin()}).y;
    const float bottomEdge = engine::Canvas::LocalToScreen(*bottom, {b.Center().x, b.yMax()}).y;
    // Pixels down from the top become parts up from the bottom: on a 2000-pixel screen, edges at
    // 400 and 1500 give a band from 0.25 to 0.8.
    const Band measured{1 - bottomEdge / screenH, 1 - topEdge / screenH};
    // A window too short for the controls still gets a strip of board.
    if (measured.Height() >= 0.1f) band = measured;
    return band;
}

// For a band from 0.25 to 0.8 and a view 20 units high this is -0.5: the camera drops half a unit,
// so the board rises to the band's middle.
float BoardView::CentreY(float viewH) const {
    // World y 0 (the board's middle) shows at the middle of the band.
    return -(VisibleBand().Middle() - 0.5f) * viewH;
}

void BoardView::Fit(int width, int height) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    width_ = width;
    height_ = height;
    const float aspect = cam->Aspect();
    fitSize_ = FitSize(width, height, aspect, VisibleBand().Height());
    // The minimum keeps closest_ no larger than fitSize_, as the clamp in ZoomAbout requires; a
    // tiny board then simply has no zoom range.
    closest_ = std::min(fitSize_, SizeForCells(kMaxCellPixels, aspect, 1080));
    cam->orthographicSize = fitSize_;
    const engine::Vector3 at = cam->GetTransform().Position();
    cam->GetTransform().SetPosition({0, CentreY(2 * fitSize_), at.z});
    pressed_ = panning_ = false;
}

void BoardView::Clamp() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const float viewH = 2 * cam->orthographicSize, viewW = viewH * cam->Aspect();
    // Leaves half a cell of margin at the edges: a board 20 wide in a view 15 wide may shift 3
    // units either way. A board that fits gets 0 and stays centred.
    const float limitX = std::max(0.0f, (float(width_) - viewW) * 0.5f + 0.5f);
    const float limitY = std::max(0.0f, (float(height_) - viewH * VisibleBand().Height()) * 0.5f + 0.5f);
    const float centreY = CentreY(viewH);
    engine::Vector3 at = cam->GetTransform().Position();
    at.x = std::clamp(at.x, -limitX, limitX);
    at.y = std::clamp(at.y, centreY - limitY, centreY + limitY);
    cam->GetTransform().SetPosition(at);
}

void BoardView::ZoomAbout(float factor, engine::Vector2 screen) {
    engine::Camera* cam = camera.Get();
    const engine::Vector3 before = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    cam->orthographicSize = std::clamp(cam->orthographicSize / factor, closest_, fitSize_);
    const engine::Vector3 after = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Transform& t = cam->GetTransform();
    // Shifting by the difference puts the world point that was under the pointer back under it.
    t.SetPosition(t.Position() + engine::Vector3{before.x - after.x, before.y - after.y, 0});
}

void BoardView::Update() {
    engine::Camera* cam = camera.Get();
    MineGameManager* gm = MineGameManager::Instance();
    if (!cam || width_ <= 0 || !gm || !gm->canGetInput) {
        // Dropping the press here means a finger still held when input reopens cannot resume the
        // pan.
        pressed_ = panning_ = false;
        return;
    }
    const engine::Input& in = GetSceneObject().GetEngine().GetInput();
    const engine::Vector2 pointer = in.PointerPosition();
    const bool overUi = engine::EventSystem::IsPointerOverUI();
    if (in.Zoom() != 1 && !overUi) ZoomAbout(in.Zoom(), pointer);
    if (in.PointerPressed()) {
        pressed_ = !overUi;
        panning_ = false;
        pressAt_ = pointer;
        cameraAtPress_ = cam->GetTransform().Position();
    }
    if (pressed_ && in.PointerHeld()) {
        const engine::Vector2 moved = pointer - pressAt_;
        const float scale = engine::Canvas::ScaleFactor(GetSceneObject().GetEngine());
        // Dividing by the canvas scale makes the threshold independent of resolution: at scale 2
        // the pointer must move more than 48 screen pixels.
        if (!panning_ && std::hypot(moved.x, moved.y) / std::max(scale, 1e-3f) > kDragThreshold) panning_ = true;
        if (panning_) {
            // Screen pixels to world units at the current size; screen y grows downwards.
            const float unitsPerPixel = 2 * cam->orthographicSize / float(std::max(1, GetSceneObject().GetEngine().ScreenHeight()));
            cam->GetTransform().SetPosition(cameraAtPress_ + engine::Vector3{-moved.x * unitsPerPixel, moved.y * unitsPerPixel, 0});
        }
    }
    Clamp();
    // panning_ stays set until the next press, so Panning() still answers true for the release
    // that ends a drag.
    if (in.PointerReleased()) pressed_ = false;
}

}  // namespace propbox
