// Input.h — what the user did this frame: one pointer (mouse or finger), a zoom gesture (two
// fingers pinching, or the mouse wheel), the wheel's notches, the accelerometer in g, and the back key. A backend or a test feeds events between frames; the engine latches
// them at the start of each frame, so "pressed this frame" is true for exactly one frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    // Readers (valid for the whole frame).
    bool PointerPressed() const { return pressed_; }     // went down this frame
    bool PointerHeld() const { return held_; }           // is down now
    bool PointerReleased() const { return released_; }   // went up this frame
    Vector2 PointerPosition() const { return position_; }  // screen pixels, origin top-left
    Vector3 Acceleration() const { return acceleration_; }  // in g; (0, -1, 0) lying still upright
    bool BackKeyPressed() const { return back_; }
    // The key that switches the diagnostics overlays (F3 on a desktop).
    bool DiagnosticsKeyPressed() const { return diagnostics_; }
    // How much the user zoomed this frame: above 1 in (fingers apart, wheel up), below 1 out,
    // exactly 1 when not at all.
    float Zoom() const { return zoom_; }
    // Mouse-wheel notches this frame: above 0 turned away from the user (towards the top of a
    // list), below 0 towards the user. A wheel zooms too: a list under the pointer takes the
    // notches, a board that is no list the zoom.
    float Wheel() const { return wheel_; }
    // Whether a real accelerometer feeds Acceleration (a phone); else shakes are made up by the
    // backend (a key, a mouse flick, a script).
    bool HasAccelerometer() const { return accelerometer_; }
    void SetHasAccelerometer(bool has) { accelerometer_ = has; }

    // Feeders (between frames).
    void FeedPointerDown(Vector2 screenPos) { events_.push_back({Kind::Down, screenPos}); }
    void FeedPointerMove(Vector2 screenPos) { events_.push_back({Kind::Move, screenPos}); }
    void FeedPointerUp(Vector2 screenPos) { events_.push_back({Kind::Up, screenPos}); }
    void FeedAcceleration(Vector3 g) { pendingAcceleration_ = g; }
    void FeedBackKey() { pendingBack_ = true; }
    void FeedDiagnosticsKey() { pendingDiagnostics_ = true; }
    void FeedZoom(float factor) { if (factor > 0) pendingZoom_ *= factor; }
    // One wheel turn: scrolls by its notches and zooms by a tenth a notch.
    void FeedWheel(float notches);

    // Called by the engine at the start of a frame.
    void Latch();
    // Something fed waits for the next frame, or the pointer is held (holds act every frame).
    bool NeedsFrame() const {
        return !events_.empty() || held_ || pendingBack_ || pendingDiagnostics_ || pendingZoom_ != 1 ||
               pendingAcceleration_.x != acceleration_.x || pendingAcceleration_.y != acceleration_.y ||
               pendingAcceleration_.z != acceleration_.z;
    }

private:
    enum class Kind { Down, Move, Up };
    struct Event { Kind kind; Vector2 pos; };
    std::vector<Event> events_;
    bool pressed_ = false, held_ = false, released_ = false, back_ = false, pendingBack_ = false;
    bool diagnostics_ = false, pendingDiagnostics_ = false;
    bool accelerometer_ = false;
    float zoom_ = 1, pendingZoom_ = 1;
    float wheel_ = 0, pendingWheel_ = 0;
    Vector2 position_{};
    Vector3 acceleration_{0, -1, 0}, pendingAcceleration_{0, -1, 0};
};

}  // namespace engine
