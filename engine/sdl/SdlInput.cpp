/*
 * Turns SDL events and sensor readings into calls on the engine's Input, and works out where the
 * portrait picture sits in the output. SetGeometry has to run before events are handled and again
 * after a resize, because ToScreen converts pointer positions with the sizes stored there. Handle
 * feeds pointer and key events at once and returns an Outcome for what the caller must act on.
 * Shakes take two steps: a key or a mouse flick sets the shake state in StartShake, and Tick plays
 * it out as acceleration over the following frames.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

// An output wider than 9:16 keeps its height and gets bars at the sides; otherwise it keeps its
// width and gets bars above and below. For 1920 × 1080 the width becomes 607.5, rounded to 608,
// and x is (1920 - 608) / 2 = 656. An empty size still yields at least 1 × 1.
SDL_Rect FitPortrait(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, std::max(width, 1), std::max(height, 1)};
    int w = width, h = height;
    // Cross-multiplying in 64 bits compares the ratios exactly, without rounding or int overflow.
    if (int64_t(width) * 16 > int64_t(height) * 9) w = std::max(1, int(std::lround(height * 9.0 / 16.0)));
    else h = std::max(1, int(std::lround(width * 16.0 / 9.0)));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

void SdlInput::SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    outputW_ = std::max(outputWidth, 1);
    outputH_ = std::max(outputHeight, 1);
    content_ = FitPortrait(outputW_, outputH_);
}

// Scales points to output pixels, then moves the origin to the content's corner. With a 400 × 800
// window on an 800 × 1600 output the content starts at y = 89, so (200, 100) becomes (400, 111).
// Nothing is clamped: a position over the bars comes out negative or past the content's size.
Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    float px = windowX * float(outputW_) / float(windowW_), py = windowY * float(outputH_) / float(windowH_);
    return {px - float(content_.x), py - float(content_.y)};
}

// Only leaving the screen pauses the app (minimised, hidden, or the platform's background
// event); a window that merely loses the focus stays on screen and keeps running.
void SdlInput::UpdatePause(Engine& engine) { engine.SetPaused(minimized_ || background_); }

void SdlInput::SetSensorReading(const float data[3]) {
    // Dividing by standard gravity gives g, and the minus sign flips the axes: (0, 9.80665, 0) at
    // rest becomes (0, -1, 0).
    sensor_ = Vector3{data[0], data[1], data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
}

// Calling this during a shake starts it over at full length. A direction of 0 counts as positive.
void SdlInput::StartShake(float direction) {
    shakeDirection_ = direction < 0 ? -1.0f : 1.0f;
    shakeLeft_ = kShakeSeconds;
    shakeTime_ = 0;
}

void SdlInput::TrackFlick(float x, uint32_t timestamp) {
    // The samples form a ring of eight, the newest overwriting the oldest once it is full.
    samples_[sampleNext_] = {x, timestamp};
    sampleNext_ = (sampleNext_ + 1) % 8;
    sampleCount_ = std::min(sampleCount_ + 1, 8);
    if (hasSensor_ || Shaking()) return;
    // The oldest sample of the last 100 ms gives the speed.
    const Sample* oldest = nullptr;
    for (int i = 0; i < sampleCount_; ++i) {
        const Sample& s = samples_[i];
        if (timestamp - s.time <= 100 && (!oldest || s.time < oldest->time)) oldest = &s;
    }
    // A span under 20 ms is too short to judge a speed by, and leaving here also keeps the
    // division below away from zero.
    if (!oldest || timestamp - oldest->time < 20) return;
    float speed = (x - oldest->x) / (float(timestamp - oldest->time) / 1000.0f);
    // The limit grows with the content: at 608 pixels wide it is 3040 pixels per second, so 400
    // pixels in 100 ms (4000 per second) shakes and 200 does not.
    if (std::fabs(speed) > kFlickWidthsPerSecond * float(content_.w)) {
        StartShake(speed);
        sampleCount_ = 0;
    }
}

SdlInput::Outcome SdlInput::Handle(const SDL_Event& e, Engine& engine) {
    Input& input = engine.GetInput();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Outcome::Quit;
        case SDL_APP_LOWMEMORY:
            return Outcome::LowMemory;
        // Background and minimised are kept as separate flags, so the end of one does not resume
        // the engine while the other still holds.
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause(engine);
            return Outcome::None;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            UpdatePause(engine);
            return Outcome::None;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            return Outcome::DeviceReset;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return Outcome::Quit;
                // Only reported here; ToScreen keeps using the old sizes until the caller passes
                // the new ones to SetGeometry.
                case SDL_WINDOWEVENT_SIZE_CHANGED: return Outcome::Resized;
                case SDL_WINDOWEVENT_EXPOSED: return Outcome::Exposed;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
                default: return Outcome::None;
            }
            UpdatePause(engine);
            return Outcome::None;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key acts once.
            if (e.key.repeat) return Outcome::None;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.FeedBackKey();
            } else if (e.key.keysym.sym == SDLK_F3) {
                input.FeedDiagnosticsKey();
            } else if (e.key.keysym.sym == SDLK_s && !hasSensor_) {
                StartShake(shakeDirection_ > 0 ? -1.0f : 1.0f);   // alternate the side
            }
            return Outcome::None;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends touches as mouse events under SDL_TOUCH_MOUSEID; taking those would
            // feed each touch twice. While a finger is down the mouse is ignored, so there is one
            // pointer at a time.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            input.FeedPointerDown(ToScreen(float(e.button.x), float(e.button.y)));
            return Outcome::None;
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press was accepted, which keeps downs and ups paired.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.FeedPointerUp(ToScreen(float(e.button.x), float(e.button.y)));
            return Outcome::None;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            Vector2 at = ToScreen(float(e.motion.x), float(e.motion.y));
            input.FeedPointerMove(at);
            // A flick shakes only with no button held, so dragging a control never does.
            if (!mouseDown_) TrackFlick(at.x, e.motion.timestamp);
            return Outcome::None;
        }
        case SDL_MOUSEWHEEL:
            // A notch scrolls the list under the pointer or zooms by a tenth; the wheel's sign
            // follows SDL's "flipped" flag.
            input.FeedWheel(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            return Outcome::None;
        case SDL_MULTIGESTURE:
            // Two fingers: dDist is the change of their spread, in units of the window's diagonal.
            if (e.mgesture.numFingers >= 2) input.FeedZoom(std::max(0.2f, 1.0f + 4.0f * e.mgesture.dDist));
            return Outcome::None;
        case SDL_FINGERDOWN:
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // SDL reports finger positions as fractions of the window, so they are scaled to
            // window points first, as ToScreen expects.
            input.FeedPointerDown(ToScreen(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_)));
            return Outcome::None;
        case SDL_FINGERMOTION:
            // Only the finger that went down first moves the pointer. Once it lifts, another
            // finger still resting on the screen does not take over; a new touch must begin.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            input.FeedPointerMove(ToScreen(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_)));
            return Outcome::None;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            input.FeedPointerUp(ToScreen(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_)));
            return Outcome::None;
        default:
            break;
    }
    return Outcome::None;
}

void SdlInput::Tick(Engine& engine, float dt) {
    Input& input = engine.GetInput();
    // With a sensor its reading goes in on each Tick, and a made-up shake is neither fed nor
    // counted down.
    if (hasSensor_) {
        input.FeedAcceleration(sensor_);
        return;
    }
    if (!Shaking()) {
        // At rest the reading is fed once, as a shake ends: what someone else feeds in between
        // (a script's shake) then stands instead of being put back to rest every frame.
        if (!restFed_) input.FeedAcceleration({0, -1, 0});
        restFed_ = true;
        return;
    }
    restFed_ = false;
    // Odd-numbered swings go the other way: at 0.07 s, 0.07 / 0.05 truncates to 1, so the push is
    // reversed. A full 0.3 s shake has six swings.
    bool back = int(shakeTime_ / kSwingSeconds) % 2 == 1;
    input.FeedAcceleration({shakeDirection_ * (back ? -kShakeG : kShakeG), -1, 0});
    // The clocks advance after feeding, so even a very long frame delivers the first swing before
    // the shake ends.
    shakeTime_ += dt;
    shakeLeft_ -= dt;
}

}  // namespace engine
