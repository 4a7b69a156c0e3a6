#include "engine/devices/Devices.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Engine.h"
#include "engine/core/Profiler.h"
#include "engine/devices/Localization.h"

// POSIX leaves it to the program to declare this; it is passed on so that the opener inherits the
// environment, including the desktop session's variables.
extern char** environ;

namespace engine {

namespace {
// Replacing a device destroys the old one, so a reference from an earlier Get call dangles
// afterwards and should be fetched anew. The overlay is held by value, so its address stays the
// same even when UseDesktop resets it.
struct DeviceSet {
    std::unique_ptr<Haptics> haptics = std::make_unique<DesktopHaptics>();
    std::unique_ptr<CameraDevice> camera = std::make_unique<DesktopCamera>(false);
    std::unique_ptr<Network> network = std::make_unique<DesktopNetwork>(false);
    std::unique_ptr<Toast> toast = std::make_unique<OverlayToast>();
    std::unique_ptr<UrlOpener> url = std::make_unique<DesktopUrlOpener>();
    DeviceOverlay overlay;
};
// Declared ahead because the two clock callbacks call Set, while Set in turn registers them.
DeviceSet& Set();
// The overlay's timers run on every engine's frame clock from the first use of a device on.
void AdvanceOverlay(float dt) { Set().overlay.Advance(dt); }
bool OverlayBusy() { return Set().overlay.Busy(); }
DeviceSet& Set() {
    // The initializer of a static local runs once, even with several threads arriving together, so
    // the overlay's clock is registered a single time.
    static DeviceSet s = [] {
        Engine::AddFrameClock(&AdvanceOverlay, &OverlayBusy);
        return DeviceSet{};
    }();
    return s;
}
const char* ImpactName(HapticImpact s) {
    return s == HapticImpact::Light ? "Light" : (s == HapticImpact::Medium ? "Medium" : "Heavy");
}
// Answers come back on the main thread at the next frame, as a platform dialog would.
void Later(std::function<void()> f) {
    // Without an engine there is no queue to wait in, so the call runs at once, before the
    // requester returns. Callers must cope with both orders.
    if (Engine* e = Engine::CurrentOrNull()) e->GetDispatcher().Enqueue(std::move(f));
    else f();
}
}  // namespace

Haptics& Devices::GetHaptics() { return *Set().haptics; }
CameraDevice& Devices::GetCamera() { return *Set().camera; }
Network& Devices::GetNetwork() { return *Set().network; }
Toast& Devices::GetToast() { return *Set().toast; }
UrlOpener& Devices::GetUrlOpener() { return *Set().url; }
DeviceOverlay& Devices::Overlay() { return Set().overlay; }
void Devices::SetHaptics(std::unique_ptr<Haptics> h) { Set().haptics = std::move(h); }
void Devices::SetCamera(std::unique_ptr<CameraDevice> c) { Set().camera = std::move(c); }
void Devices::SetNetwork(std::unique_ptr<Network> n) { Set().network = std::move(n); }
void Devices::SetToast(std::unique_ptr<Toast> t) { Set().toast = std::move(t); }
void Devices::SetUrlOpener(std::unique_ptr<UrlOpener> u) { Set().url = std::move(u); }

void Devices::UseDesktop(bool denyCamera, bool offline) {
    SetHaptics(std::make_unique<DesktopHaptics>());
    SetCamera(std::make_unique<DesktopCamera>(denyCamera));
    SetNetwork(std::make_unique<DesktopNetwork>(offline));
    SetToast(std::make_unique<OverlayToast>());
    SetUrlOpener(std::make_unique<DesktopUrlOpener>());
    // Assigning a fresh overlay also drops waiting toasts, the torch glow and the flash timing.
    Set().overlay = DeviceOverlay{};
}

void DeviceOverlay::SetTorchGlow(bool on) {
    if (on == torchGlow) return;
    torchGlow = on;
    if (!on) {
        glowLevel = 0;
        return;
    }
    // Limits how often the glow reaches full brightness. Only a full flash moves lastFullFlash_,
    // so rapid toggling gives dim glows until the gap since the last full one has passed. A glow
    // that began dim stays dim until the torch is switched off and on again.
    if (clock_ - lastFullFlash_ >= kLeastFlashGap) {
        glowLevel = 1;
        lastFullFlash_ = clock_;
    } else {
        glowLevel = kDimGlow;
    }
}

namespace {
// Toasts posted from other threads (an opener that failed after it started), shown by the
// main thread's next Advance.
std::mutex g_postedLock;
std::vector<std::string> g_posted;

void PostToast(std::string text) {
    std::lock_guard lock(g_postedLock);
    // At most four texts wait between two frames; further ones are dropped so that a stalled main
    // thread does not let the list grow.
    if (g_posted.size() < 4) g_posted.push_back(std::move(text));
}

std::string OpenFailedToast(const std::string& url) {
    // Getting the key itself back is taken to mean that there is no translation, and the English
    // text is used instead.
    const std::string said = Localization::Get("url_open_failed");
    return (said == "url_open_failed" ? std::string("Could not open the page. Open it in your browser:") : said) + "\n" + url;
}
}  // namespace

void DeviceOverlay::Advance(float dt) {
    {
        // The lock covers only the hand-over. ShowToast must not call PostToast, which would lock
        // the same mutex again.
        std::lock_guard lock(g_postedLock);
        for (const std::string& t : g_posted) ShowToast(t, 3.0f);
        g_posted.clear();
    }
    clock_ += dt;
    joltSeconds = std::max(0.0f, joltSeconds - dt);
    // Impact and Vibrate keep the larger of the old and new strength, so without this reset a
    // light tap would inherit the force of an earlier heavy one.
    if (joltSeconds <= 0) joltStrength = 0;
    if (toastSeconds > 0) {
        // Time left over from the frame is not carried on: with 0.01 s left and a step of 0.016 s
        // the toast ends, and the next one starts with its full duration.
        toastSeconds = std::max(0.0f, toastSeconds - dt);
        if (toastSeconds <= 0) {
            toastText.clear();
            if (!waitingToasts.empty()) {
                std::tie(toastText, toastSeconds) = waitingToasts.front();
                waitingToasts.pop_front();
            }
        }
    }
}

// A lit torch does not count, since its glow does not change with time.
bool DeviceOverlay::Busy() const { return joltSeconds > 0 || toastSeconds > 0 || !waitingToasts.empty(); }

void DeviceOverlay::ShowToast(const std::string& text, float seconds) {
    seconds = seconds > 0 ? seconds : 2.0f;
    if (toastSeconds <= 0) {
        toastText = text;
        toastSeconds = seconds;
        return;
    }
    // Only a repeat of the newest text is dropped. With A on screen and B waiting, another B is
    // ignored but another A is queued. A dropped repeat does not lengthen the toast already there.
    const std::string& last = waitingToasts.empty() ? toastText : waitingToasts.back().first;
    if (text == last || waitingToasts.size() >= kMaxWaiting) return;
    waitingToasts.emplace_back(text, seconds);
}

void DeviceOverlay::ShowToastNow(const std::string& text, float seconds) {
    // Discards the queue as well as replacing the text on screen, so nothing older appears after
    // this toast.
    waitingToasts.clear();
    toastText = text;
    toastSeconds = seconds > 0 ? seconds : 2.0f;
}

void DesktopHaptics::Impact(HapticImpact s) {
    float strength = s == HapticImpact::Light ? 0.25f : (s == HapticImpact::Medium ? 0.55f : 1.0f);
    int ms = s == HapticImpact::Light ? 20 : (s == HapticImpact::Medium ? 40 : 80);
    // A rumble that returns true has handled the impact; otherwise the overlay shows it as a jolt.
    if (rumble && rumble(strength, ms)) return;
    DeviceOverlay& o = Devices::Overlay();
    // Overlapping jolts merge by maximum rather than adding up. A medium impact asks for 0.04 s at
    // 6 + 14 * 0.55 = 13.7; a light one gives 9.5 and a heavy one 20.
    o.joltSeconds = std::max(o.joltSeconds, ms / 1000.0f);
    o.joltStrength = std::max(o.joltStrength, 6.0f + 14.0f * strength);
}

void DesktopHaptics::Vibrate(int ms) {
    // Negative lengths become 0 and long ones stop at two seconds, for the rumble and the jolt
    // alike.
    ms = std::clamp(ms, 0, 2000);
    if (rumble && rumble(0.6f, ms)) return;
    DeviceOverlay& o = Devices::Overlay();
    o.joltSeconds = std::max(o.joltSeconds, ms / 1000.0f);
    o.joltStrength = std::max(o.joltStrength, 10.0f);
}

void DesktopCamera::RequestPermission(std::function<void(PermissionStatus)> answer) {
    status_ = deny_ ? PermissionStatus::Denied : PermissionStatus::Authorized;
    // The status is up to date at once, while the answer usually comes later. It carries a copy,
    // so it does not touch the camera, which may have been replaced by then.
    PermissionStatus s = status_;
    if (answer) Later([answer, s] { answer(s); });
}

void DesktopCamera::SetTorch(bool on) {
    if (!HasBackCamera()) return;
    torch_ = on;
    Devices::Overlay().SetTorchGlow(on);
}

bool DesktopNetwork::Reachable() const {
    if (offline_) return false;
    // The first call asks the system directly, so it returns a real answer, and then starts the
    // poller; later calls only read the flag. An offline device returns before this point and
    // starts no thread.
    std::call_once(started_, [this] {
        reachable_ = AskInterfaces();   // the first answer is the host's own
        poller_ = std::thread([this] {
            Profiler::MarkOffFrameThread();   // it asks the system apart from the frames
            std::unique_lock lock(mutex_);
            // Returns false after each second without a stop request, which triggers the next
            // query. The predicate also covers spurious wake-ups and a stop requested before the
            // wait began.
            while (!stop_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
                // The query runs unlocked so that the destructor can set stopping_ without waiting
                // for it.
                lock.unlock();
                reachable_ = AskInterfaces();
                lock.lock();
            }
        });
    });
    // Relaxed order is enough because no other data is published through this flag.
    return reachable_.load(std::memory_order_relaxed);
}

DesktopNetwork::~DesktopNetwork() {
    // Nothing to join if Reachable never started the poller.
    if (!poller_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the poller cannot test the flag, miss the notification and
        // sleep on. Once woken it leaves at once, so the join lasts at most one query.
        stopping_ = true;
    }
    stop_.notify_all();
    poller_.join();
}

bool DesktopNetwork::AskInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An entry may have no address, so the pointer is tested before its family is read. An
        // interface that is up with an IPv4 or IPv6 address counts as reachable; no remote host is
        // contacted.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

void OverlayToast::Show(const std::string& message, float seconds) {
    Devices::Overlay().ShowToast(message, seconds);
    Log::Info("Toast: {0}", message);
}

void OverlayToast::ShowNow(const std::string& message, float seconds) {
    Devices::Overlay().ShowToastNow(message, seconds);
    Log::Info("Toast: {0}", message);
}

bool DesktopUrlOpener::IsSafeUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    if (url.size() > 2048) return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed characters they would be
    // negative and refused.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return false;   // no blanks or control characters
    return true;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("Refusing to open the address '{0}': only http, https and mailto addresses are opened", url);
        return false;
    }
    // The address is passed as one argument to the opener, never through a shell.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc). It
    // reports only a failure to start; the opener's own failure shows in its exit status.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("Cannot open {0}: {1}", url, std::strerror(rc));
        Devices::GetToast().Show(OpenFailedToast(url), 3.0f);
        return false;
    }
    // Reaped on a side thread so no zombie is left and no frame waits for the browser; an
    // opener that found nothing to open the page with says so.
    std::thread([pid, url] {
        int status = 0;
        // A non-zero exit or death by a signal counts as failure. If waitpid itself fails, the
        // status is unknown and nothing is reported.
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::Warning("The opener could not open {0}", url);
            // The overlay belongs to the main thread, so the text is posted for the next Advance
            // instead of being shown from here.
            PostToast(OpenFailedToast(url));
        }
    }).detach();
    // True means that the opener was started, not that the page was opened.
    return true;
}

void RecordingHaptics::Impact(HapticImpact s) { r_.events.push_back(std::string("impact:") + ImpactName(s)); }

void RecordingCamera::RequestPermission(std::function<void(PermissionStatus)> answer) {
    status_ = grant_ ? PermissionStatus::Authorized : PermissionStatus::Denied;
    // Logged when permission is requested, before the answer is delivered.
    r_.events.push_back(grant_ ? "permission:granted" : "permission:denied");
    PermissionStatus s = status_;
    if (answer) Later([answer, s] { answer(s); });
}

void RecordingCamera::SetTorch(bool on) {
    // A request ignored for lack of a back camera leaves no event.
    if (!HasBackCamera()) return;
    torch_ = on;
    r_.events.push_back(on ? "torch:on" : "torch:off");
}

bool RecordingUrlOpener::Open(const std::string& url) {
    // Logged before the check, so refused addresses appear too. No opener is started; the result
    // only tells whether the desktop opener would accept the address.
    r_.events.push_back("url:" + url);
    return DesktopUrlOpener::IsSafeUrl(url);
}

}  // namespace engine
