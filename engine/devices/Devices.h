// Devices.h — the phone's facilities as interfaces: haptics, the camera torch and permission,
// network reachability, toasts, opening a URL. Each has a desktop implementation and a
// recording one for tests; Devices holds the ones in use. The desktop versions show their
// effect through DeviceOverlay, which the renderer draws (a view jolt, a torch glow, a toast).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Impact(HapticImpact strength) = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

enum class PermissionStatus { NotDetermined, Authorized, Denied };

class CameraDevice {
public:
    virtual ~CameraDevice() = default;
    virtual PermissionStatus Permission() const = 0;
    // Asks the user; `answer` runs later on the main thread (never inside the call).
    virtual void RequestPermission(std::function<void(PermissionStatus)> answer) = 0;
    // True when a back camera with a torch exists and the permission is granted.
    virtual bool HasBackCamera() const = 0;
    virtual void SetTorch(bool on) = 0;   // acts at once; ignored without a camera
    virtual bool TorchOn() const = 0;
};

class Network {
public:
    virtual ~Network() = default;
    virtual bool Reachable() const = 0;
};

class Toast {
public:
    virtual ~Toast() = default;
    // Shows `message` for `seconds`, after the toasts already showing or waiting.
    virtual void Show(const std::string& message, float seconds = 2.0f) = 0;
    // Shows `message` at once, in place of the toast showing and of every one waiting: for a
    // message about the next moment ("press back again"), which is wrong once that has passed.
    virtual void ShowNow(const std::string& message, float seconds = 2.0f) { Show(message, seconds); }
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an http(s) or mailto address with the desktop's handler; false when refused.
    virtual bool Open(const std::string& url) = 0;
};

// What the desktop devices ask the renderer to show.
struct DeviceOverlay {
    float joltSeconds = 0;      // remaining time of a view jolt (haptics stand-in)
    float joltStrength = 0;     // pixels at the reference canvas
    bool torchGlow = false;     // a glow along the top edge
    // How bright the glow is (0–1). A torch that strobes faster than three flashes a second
    // glows dimly and steadily between full flashes, so the window never flickers hard.
    float glowLevel = 0;
    static constexpr float kLeastFlashGap = 0.34f;
    static constexpr float kDimGlow = 0.2f;
    void SetTorchGlow(bool on);
    std::string toastText;
    float toastSeconds = 0;     // remaining display time
    // Toasts asked for while one shows wait their turn, each shown for its own time; a toast
    // equal to the one showing or the last waiting is not repeated. At most kMaxWaiting wait.
    std::deque<std::pair<std::string, float>> waitingToasts;
    static constexpr size_t kMaxWaiting = 4;
    void ShowToast(const std::string& text, float seconds);
    void ShowToastNow(const std::string& text, float seconds);   // replaces the shown and the waiting
    void Advance(float dt);
    // Something shows that changes as time goes (a jolt, a toast, a toast waiting).
    bool Busy() const;

private:
    double clock_ = 0;
    double lastFullFlash_ = -1e9;
};

class Devices {
public:
    static Haptics& GetHaptics();
    static CameraDevice& GetCamera();
    static Network& GetNetwork();
    static Toast& GetToast();
    static UrlOpener& GetUrlOpener();
    static DeviceOverlay& Overlay();

    static void SetHaptics(std::unique_ptr<Haptics> h);
    static void SetCamera(std::unique_ptr<CameraDevice> c);
    static void SetNetwork(std::unique_ptr<Network> n);
    static void SetToast(std::unique_ptr<Toast> t);
    static void SetUrlOpener(std::unique_ptr<UrlOpener> u);
    // Desktop devices: camera granted unless `denyCamera`, network from the host's interfaces
    // unless `offline`.
    static void UseDesktop(bool denyCamera, bool offline);
};

// ---- desktop implementations ----

// A rumble through a hook (the SDL backend points it at a gamepad), else a jolt of the view.
class DesktopHaptics : public Haptics {
public:
    std::function<bool(float strength, int ms)> rumble;   // true when a device rumbled
    void Impact(HapticImpact strength) override;
    void Vibrate(int milliseconds) override;
};

class DesktopCamera : public CameraDevice {
public:
    explicit DesktopCamera(bool deny) : deny_(deny) {}
    PermissionStatus Permission() const override { return status_; }
    void RequestPermission(std::function<void(PermissionStatus)> answer) override;
    bool HasBackCamera() const override { return status_ == PermissionStatus::Authorized; }
    void SetTorch(bool on) override;
    bool TorchOn() const override { return torch_; }
private:
    bool deny_;
    PermissionStatus status_ = PermissionStatus::NotDetermined;
    bool torch_ = false;
};

// A non-loopback interface is up with an address. From the first question on, the host's
// interfaces are asked once a second on a thread of its own, so Reachable (called every frame)
// only reads the answer.
class DesktopNetwork : public Network {
public:
    explicit DesktopNetwork(bool offline) : offline_(offline) {}
    ~DesktopNetwork() override;
    DesktopNetwork(const DesktopNetwork&) = delete;
    DesktopNetwork& operator=(const DesktopNetwork&) = delete;
    bool Reachable() const override;
    static bool AskInterfaces();   // what the host says now
private:
    bool offline_;
    mutable std::once_flag started_;
    mutable std::atomic<bool> reachable_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable stop_;
    mutable bool stopping_ = false;
    mutable std::thread poller_;
};

class OverlayToast : public Toast {
public:
    void Show(const std::string& message, float seconds) override;
    void ShowNow(const std::string& message, float seconds) override;
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    static bool IsSafeUrl(const std::string& url);
};

// ---- recording implementations (tests) ----

struct DeviceRecord {
    std::vector<std::string> events;   // "impact:Medium", "vibrate:50", "torch:on", "toast:...", "url:..."
};

class RecordingHaptics : public Haptics {
public:
    explicit RecordingHaptics(DeviceRecord& r) : r_(r) {}
    void Impact(HapticImpact s) override;
    void Vibrate(int ms) override { r_.events.push_back("vibrate:" + std::to_string(ms)); }
private:
    DeviceRecord& r_;
};

class RecordingCamera : public CameraDevice {
public:
    RecordingCamera(DeviceRecord& r, bool grant) : r_(r), grant_(grant) {}
    PermissionStatus Permission() const override { return status_; }
    void RequestPermission(std::function<void(PermissionStatus)> answer) override;
    bool HasBackCamera() const override { return status_ == PermissionStatus::Authorized; }
    void SetTorch(bool on) override;
    bool TorchOn() const override { return torch_; }
private:
    DeviceRecord& r_;
    bool grant_;
    PermissionStatus status_ = PermissionStatus::NotDetermined;
    bool torch_ = false;
};

class RecordingNetwork : public Network {
public:
    bool reachable = true;
    bool Reachable() const override { return reachable; }
};

class RecordingToast : public Toast {
public:
    explicit RecordingToast(DeviceRecord& r) : r_(r) {}
    void Show(const std::string& m, float) override { r_.events.push_back("toast:" + m); }
private:
    DeviceRecord& r_;
};

class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(DeviceRecord& r) : r_(r) {}
    bool Open(const std::string& url) override;
private:
    DeviceRecord& r_;
};

}  // namespace engine
