/*
 * Turns the input fed between frames into one frame's state, and runs queued actions on the thread
 * that calls Drain. Feeders touch only pending values, which Latch moves to the ones readers see.
 */
#include "engine/core/Input.h"

#include <cmath>
#include <functional>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"

namespace engine {

void Input::Latch() {
    pressed_ = released_ = false;
    for (const Event& e : events_) {
        position_ = e.pos;
        // A tap that starts and ends between two frames sets both flags and leaves held_ false.
        if (e.kind == Kind::Down && !held_) { held_ = true; pressed_ = true; }
        else if (e.kind == Kind::Up && held_) { held_ = false; released_ = true; }
    }
    events_.clear();
    back_ = pendingBack_;
    pendingBack_ = false;
    diagnostics_ = pendingDiagnostics_;
    pendingDiagnostics_ = false;
    zoom_ = pendingZoom_;
    pendingZoom_ = 1;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    acceleration_ = pendingAcceleration_;
}

void Input::FeedWheel(float notches) {
    if (!std::isfinite(notches) || notches == 0) return;
    pendingWheel_ += notches;
    FeedZoom(std::pow(1.1f, notches));
}

void Dispatcher::Drain() {
    {
        // The lock covers just the swap, so actions run with the mutex free.
        std::lock_guard<std::mutex> lock(mutex_);
        running_.swap(queue_);
    }
    for (auto& action : running_) {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            Log::Error("[Exception]{0}", e.what());
        }
    }
    running_.clear();
}

}  // namespace engine
