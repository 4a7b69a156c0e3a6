#include "engine/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/Renderer.h"

// The page's half (engine/web/page/app.js): its canvas takes rows of ARGB words (little-endian BGRA
// bytes) and shows them once the frame's rows are all there.
EM_JS(void, propbox_js_rows, (const void* pixels, int width, int height, int firstRow, int rows), {
    Module.propbox.rows(pixels, width, height, firstRow, rows);
});
EM_JS(void, propbox_js_show, (int width, int height), { Module.propbox.show(width, height); });
EM_JS(int, propbox_js_canvas_width, (), { return Module.propbox.canvasWidth(); });
EM_JS(int, propbox_js_canvas_height, (), { return Module.propbox.canvasHeight(); });

namespace engine {

namespace {
WebBackend* g_current = nullptr;
constexpr float kLongestFrame = 0.1f;   // a stall (a hidden tab) never advances the clock by more
// A made-up shake where the device reports no motion (a desktop browser's S key): sideways
// swings of 3 g that change side every 0.05 s, for 0.3 s.
constexpr float kShakeG = 3.0f, kShakeSeconds = 0.3f, kSwingSeconds = 0.05f;
float g_shakeLeft = 0, g_shakeTime = 0;
}  // namespace

WebBackend::WebBackend() = default;

WebBackend::~WebBackend() {
    if (g_current == this) g_current = nullptr;
}

WebBackend* WebBackend::Current() { return g_current; }

void WebBackend::Open(Engine& engine) {
    g_current = this;
    wantW_ = std::max(propbox_js_canvas_width(), 9);
    wantH_ = std::max(propbox_js_canvas_height(), 16);
    engine.SetScreenSize(wantW_, wantH_);
    lastFrame_ = emscripten_get_now();
}

void WebBackend::Resize(int width, int height) {
    wantW_ = std::max(width, 9);
    wantH_ = std::max(height, 16);
    wake_ = true;
}

bool WebBackend::FrameWanted(Engine& engine) {
    const double now = emscripten_get_now();
    const bool woken = wake_ || g_shakeLeft > 0;
    wake_ = false;
    if (woken) quietFrames_ = 0;
    if (idling_) {
        if (!woken && now < idleUntil_ && engine.SecondsUntilFrameNeeded() > 0) {
            ++stats_.idleFrames;
            return false;
        }
        idling_ = false;
        idled_ = true;   // the frame after a wait moves the clock by the whole wait
        return true;
    }
    if (woken || engine.Paused()) return true;
    const int fps = engine.GetTime().targetFrameRate;
    const double frame = 1.0 / (fps > 0 ? fps : 60);
    const double due = engine.SecondsUntilFrameNeeded();
    // A few quiet frames first, each showing nothing new, so that what follows a change made
    // in the last frames settles before the wait.
    quietFrames_ = due > frame && !sentLast_ ? quietFrames_ + 1 : 0;
    if (quietFrames_ <= kSettleFrames) return true;
    idling_ = true;
    idleUntil_ = now + std::min(due, kLongestIdleWait) * 1000.0;
    ++stats_.idleFrames;
    return false;
}

bool WebBackend::PumpEvents(Engine& engine) {
    if (engine.ScreenWidth() != wantW_ || engine.ScreenHeight() != wantH_) engine.SetScreenSize(wantW_, wantH_);
    if (engine.Paused() != hidden_) engine.SetPaused(hidden_);
    const double now = emscripten_get_now();
    const float elapsed = std::max(0.0f, float((now - lastFrame_) / 1000.0));
    delta_ = std::min(elapsed, idled_ ? float(kLongestIdleWait) + kLongestFrame : kLongestFrame);
    idled_ = false;
    lastFrame_ = now;
    if (g_shakeLeft > 0) {
        g_shakeTime += delta_;
        g_shakeLeft -= delta_;
        const bool back = int(g_shakeTime / kSwingSeconds) % 2 == 1;
        engine.GetInput().FeedAcceleration({back ? -kShakeG : kShakeG, -1, 0});
        if (g_shakeLeft <= 0) engine.GetInput().FeedAcceleration({0, -1, 0});
    }
    return true;
}

void WebBackend::Render(Engine& engine) {
    screen_.Draw(engine);
    ++stats_.frames;
    NoteDamage();
    Send();
}

void WebBackend::NoteDamage() {
    const int width = screen_.Width(), height = screen_.Height();
    if (!screen_.Pixels() || width <= 0 || height <= 0) return;
    if (width != shownW_ || height != shownH_) {
        // A new size: a new compositor frame, sent whole.
        shownW_ = width;
        shownH_ = height;
        rowsToSend_.assign(size_t(height), 0);
        sendAll_ = true;
        return;
    }
    const Renderer* renderer = screen_.GetRenderer();
    if (sendAll_ || !renderer) {
        sendAll_ = true;
        return;
    }
    for (const PixelRect& d : renderer->Damage())
        for (int y = std::max(0, d.y0); y < std::min(height, d.y1); ++y) rowsToSend_[size_t(y)] = 1;
}

void WebBackend::Send() {
    const uint32_t* pixels = screen_.Pixels();
    const int width = shownW_, height = shownH_;
    sentLast_ = false;
    if (!pixels || width <= 0 || height <= 0 || screen_.Width() != width || screen_.Height() != height) return;
    stats_.rowsDrawn += height;
    if (sendAll_) {
        sendAll_ = false;
        std::fill(rowsToSend_.begin(), rowsToSend_.end(), uint8_t(0));
        propbox_js_rows(pixels, width, height, 0, height);
        stats_.rowsSent += height;
        sentLast_ = true;
    } else {
        // Each run of rows the compositor drew again, as one upload (a row is one run of memory).
        for (int y = 0; y < height;) {
            if (!rowsToSend_[size_t(y)]) {
                ++y;
                continue;
            }
            int end = y + 1;
            while (end < height && rowsToSend_[size_t(end)]) ++end;
            std::fill(rowsToSend_.begin() + y, rowsToSend_.begin() + end, uint8_t(0));
            propbox_js_rows(pixels + size_t(y) * size_t(width), width, height, y, end - y);
            stats_.rowsSent += end - y;
            sentLast_ = true;
            y = end;
        }
    }
    if (!sentLast_) return;
    propbox_js_show(width, height);
    ++stats_.framesSent;
}

void WebBackend::Resend() {
    sendAll_ = true;
    wake_ = true;
}

bool WebBackend::SaveScreenshot(Engine& engine, const std::string& path) {
    const bool saved = screen_.SaveScreenshot(engine, path);
    NoteDamage();   // a frame drawn for it is sent with the next
    return saved;
}

}  // namespace engine

// ---- what the page's script calls ----
using engine::Engine;

extern "C" {

// kind: 0 down, 1 move, 2 up; x, y in canvas pixels (the engine's screen).
namespace {
void WakeWindow() {
    if (auto* b = engine::WebBackend::Current()) b->Wake();
}
}  // namespace

EMSCRIPTEN_KEEPALIVE void propbox_pointer(int kind, float x, float y) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    WakeWindow();
    engine::Vector2 at{x, y};
    if (kind == 0) e->GetInput().FeedPointerDown(at);
    else if (kind == 1) e->GetInput().FeedPointerMove(at);
    else e->GetInput().FeedPointerUp(at);
}

EMSCRIPTEN_KEEPALIVE void propbox_back() {
    WakeWindow();
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedBackKey();
}

EMSCRIPTEN_KEEPALIVE void propbox_diagnostics() {
    WakeWindow();
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedDiagnosticsKey();
}

EMSCRIPTEN_KEEPALIVE void propbox_wheel(float notches) {
    WakeWindow();
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedWheel(notches);
}

EMSCRIPTEN_KEEPALIVE void propbox_zoom(float factor) {
    WakeWindow();
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedZoom(factor);
}

// The device's acceleration in g, y down at rest (the page turns the browser's reading round).
EMSCRIPTEN_KEEPALIVE void propbox_motion(float x, float y, float z) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    WakeWindow();
    e->GetInput().SetHasAccelerometer(true);
    e->GetInput().FeedAcceleration({x, y, z});
}

// A shake where the device gives no motion (the S key of a desktop browser).
EMSCRIPTEN_KEEPALIVE void propbox_shake() {
    engine::g_shakeLeft = engine::kShakeSeconds;
    engine::g_shakeTime = 0;
}

EMSCRIPTEN_KEEPALIVE void propbox_resize(int width, int height) {
    if (auto* b = engine::WebBackend::Current()) b->Resize(width, height);
}

// The canvas lost what it showed (its WebGL context was lost and restored): the next frame is
// sent whole.
EMSCRIPTEN_KEEPALIVE void propbox_resend() {
    if (auto* b = engine::WebBackend::Current()) b->Resend();
}

EMSCRIPTEN_KEEPALIVE void propbox_hidden(int hidden) {
    if (auto* b = engine::WebBackend::Current()) b->SetHidden(hidden != 0);
}

// The canvas figures for the page's budget report: frames drawn, frames and rows sent, rows
// drawn, animation frames skipped while idle, the frames' work in ms (summed, and the longest).
EMSCRIPTEN_KEEPALIVE double propbox_stat(int which) {
    auto* b = engine::WebBackend::Current();
    if (!b) return 0;
    const auto& s = b->GetStats();
    switch (which) {
        case 0: return double(s.frames);
        case 1: return double(s.framesSent);
        case 2: return double(s.rowsSent);
        case 3: return double(s.rowsDrawn);
        case 4: return double(s.idleFrames);
        case 5: return s.workMs;
        default: return s.worstWorkMs;
    }
}

}  // extern "C"
