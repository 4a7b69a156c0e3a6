#include "engine/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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
}

bool WebBackend::PumpEvents(Engine& engine) {
    if (engine.ScreenWidth() != wantW_ || engine.ScreenHeight() != wantH_) engine.SetScreenSize(wantW_, wantH_);
    if (engine.Paused() != hidden_) engine.SetPaused(hidden_);
    const double now = emscripten_get_now();
    delta_ = std::clamp(float((now - lastFrame_) / 1000.0), 0.0f, kLongestFrame);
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
    Send(screen_.Width(), screen_.Height());
}

void WebBackend::Send(int width, int height) {
    const uint32_t* pixels = screen_.Pixels();
    if (!pixels || width <= 0 || height <= 0) return;
    stats_.rowsDrawn += height;
    const bool whole = width != shownW_ || height != shownH_;
    if (whole) {
        shown_.assign(pixels, pixels + size_t(width) * size_t(height));
        shownW_ = width;
        shownH_ = height;
        propbox_js_rows(pixels, width, height, 0, height);
        propbox_js_show(width, height);
        stats_.rowsSent += height;
        ++stats_.framesSent;
        return;
    }
    // Runs of changed rows, each sent as one upload.
    const size_t rowBytes = size_t(width) * 4;
    bool sent = false;
    for (int y = 0; y < height;) {
        const uint32_t* row = pixels + size_t(y) * size_t(width);
        if (std::memcmp(row, shown_.data() + size_t(y) * size_t(width), rowBytes) == 0) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < height && std::memcmp(pixels + size_t(end) * size_t(width),
                                           shown_.data() + size_t(end) * size_t(width), rowBytes) != 0)
            ++end;
        std::memcpy(shown_.data() + size_t(y) * size_t(width), row, rowBytes * size_t(end - y));
        propbox_js_rows(row, width, height, y, end - y);
        stats_.rowsSent += end - y;
        sent = true;
        y = end;
    }
    if (sent) {
        propbox_js_show(width, height);
        ++stats_.framesSent;
    }
}

bool WebBackend::SaveScreenshot(Engine& engine, const std::string& path) {
    return screen_.SaveScreenshot(engine, path);
}

}  // namespace engine

// ---- what the page's script calls ----
using engine::Engine;

extern "C" {

// kind: 0 down, 1 move, 2 up; x, y in canvas pixels (the engine's screen).
EMSCRIPTEN_KEEPALIVE void propbox_pointer(int kind, float x, float y) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    engine::Vector2 at{x, y};
    if (kind == 0) e->GetInput().FeedPointerDown(at);
    else if (kind == 1) e->GetInput().FeedPointerMove(at);
    else e->GetInput().FeedPointerUp(at);
}

EMSCRIPTEN_KEEPALIVE void propbox_back() {
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedBackKey();
}

EMSCRIPTEN_KEEPALIVE void propbox_diagnostics() {
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedDiagnosticsKey();
}

EMSCRIPTEN_KEEPALIVE void propbox_wheel(float notches) {
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedWheel(notches);
}

EMSCRIPTEN_KEEPALIVE void propbox_zoom(float factor) {
    if (Engine* e = Engine::CurrentOrNull()) e->GetInput().FeedZoom(factor);
}

// The device's acceleration in g, y down at rest (the page turns the browser's reading round).
EMSCRIPTEN_KEEPALIVE void propbox_motion(float x, float y, float z) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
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

EMSCRIPTEN_KEEPALIVE void propbox_hidden(int hidden) {
    if (auto* b = engine::WebBackend::Current()) b->SetHidden(hidden != 0);
}

// The canvas figures for the page's budget report: frames drawn, frames and rows sent, rows drawn.
EMSCRIPTEN_KEEPALIVE double propbox_stat(int which) {
    auto* b = engine::WebBackend::Current();
    if (!b) return 0;
    const auto& s = b->GetStats();
    switch (which) {
        case 0: return double(s.frames);
        case 1: return double(s.framesSent);
        case 2: return double(s.rowsSent);
        default: return double(s.rowsDrawn);
    }
}

}  // extern "C"
