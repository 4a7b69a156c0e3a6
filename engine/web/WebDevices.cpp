#include "engine/web/WebDevices.h"

#include <emscripten.h>

#include <spawn.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Localization.h"

EM_JS(int, propbox_js_vibrate, (int ms), { return Module.propbox.vibrate(ms) ? 1 : 0; });
EM_JS(void, propbox_js_ask_camera, (), { Module.propbox.askCamera(); });
EM_JS(void, propbox_js_torch, (int on), { Module.propbox.torch(!!on); });
EM_JS(int, propbox_js_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, propbox_js_open_url, (const char* url), { return Module.propbox.openUrl(UTF8ToString(url)) ? 1 : 0; });

namespace engine {

namespace {
WebCamera* g_camera = nullptr;
}  // namespace

WebCamera* WebCamera::Current() { return g_camera; }

WebCamera::~WebCamera() {
    if (g_camera == this) g_camera = nullptr;
}

void WebCamera::RequestPermission(std::function<void(PermissionStatus)> answer) {
    g_camera = this;
    if (status_ != PermissionStatus::NotDetermined) {
        // Asked before: the browser remembers, so the answer is the one given then.
        PermissionStatus s = status_;
        if (answer) {
            if (Engine* e = Engine::CurrentOrNull()) e->GetDispatcher().Enqueue([answer, s] { answer(s); });
        }
        return;
    }
    if (answer) waiting_.push_back(std::move(answer));
    if (asking_) return;
    asking_ = true;
    propbox_js_ask_camera();
}

void WebCamera::Answered(bool granted, bool torch) {
    asking_ = false;
    status_ = granted ? PermissionStatus::Authorized : PermissionStatus::Denied;
    hasTorch_ = granted && torch;
    if (hasTorch_) Log::Debug("Camera: the back camera's torch is used");
    else if (granted) Log::Debug("Camera: the camera has no torch the browser can switch; the screen glows instead");
    auto waiting = std::move(waiting_);
    waiting_.clear();
    const PermissionStatus s = status_;
    Engine* e = Engine::CurrentOrNull();
    for (auto& answer : waiting) {
        if (e) e->GetDispatcher().Enqueue([answer, s] { answer(s); });
    }
}

void WebCamera::SetTorch(bool on) {
    if (!HasBackCamera()) return;
    torch_ = on;
    if (hasTorch_) propbox_js_torch(on ? 1 : 0);
    else Devices::Overlay().SetTorchGlow(on);
}

bool WebNetwork::Reachable() const { return !offline_ && propbox_js_online() != 0; }

bool WebUrlOpener::Open(const std::string& url) {
    if (!DesktopUrlOpener::IsSafeUrl(url)) {
        Log::Error("Refusing to open the address '{0}': only http, https and mailto addresses are opened", url);
        return false;
    }
    if (propbox_js_open_url(url.c_str())) return true;
    Log::Warning("The browser did not open {0} (a blocked pop-up?)", url);
    const std::string said = Localization::Get("url_open_failed");
    Devices::GetToast().Show((said == "url_open_failed" ? std::string("Could not open the page. Open it in your browser:") : said) + "\n" + url, 3.0f);
    return false;
}

void UseWebDevices(bool offline) {
    auto haptics = std::make_unique<DesktopHaptics>();
    // The phone's vibrator where the browser has one; a refused call (no such API, or no touch
    // yet) leaves the desktop's jolt of the view.
    haptics->rumble = [](float, int ms) { return propbox_js_vibrate(std::clamp(ms, 1, 2000)) != 0; };
    Devices::SetHaptics(std::move(haptics));
    auto camera = std::make_unique<WebCamera>();
    g_camera = camera.get();
    Devices::SetCamera(std::move(camera));
    Devices::SetNetwork(std::make_unique<WebNetwork>(offline));
    Devices::SetToast(std::make_unique<OverlayToast>());
    Devices::SetUrlOpener(std::make_unique<WebUrlOpener>());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void propbox_camera_answer(int granted, int torch) {
    if (auto* c = engine::WebCamera::Current()) c->Answered(granted != 0, torch != 0);
}

// The browser starts no programs. The desktop's openers (xdg-open, the network settings) are
// linked in but never put in place here; should one run, it fails at once as a missing
// opener does on a desktop.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
