// WebDevices.h — the phone's facilities as a browser offers them: vibration through
// navigator.vibrate (the desktop's view jolt where there is none), the camera permission and
// the torch through the back camera's media track and its `torch` constraint (the desktop's
// screen glow where the track has none), reachability from navigator.onLine and its events,
// and addresses opened in a new tab. The page's script (engine/web/page/app.js) does the browser calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/devices/Devices.h"

namespace engine {

class WebCamera final : public CameraDevice {
public:
    PermissionStatus Permission() const override { return status_; }
    // The browser's prompt (getUserMedia for the back camera); the answer comes on a later frame.
    void RequestPermission(std::function<void(PermissionStatus)> answer) override;
    bool HasBackCamera() const override { return status_ == PermissionStatus::Authorized; }
    void SetTorch(bool on) override;
    bool TorchOn() const override { return torch_; }

    // From the page: the prompt's answer, and whether the camera's track has a torch.
    void Answered(bool granted, bool torch);
    static WebCamera* Current();
    ~WebCamera() override;

private:
    PermissionStatus status_ = PermissionStatus::NotDetermined;
    bool asking_ = false;
    bool hasTorch_ = false;
    bool torch_ = false;
    std::vector<std::function<void(PermissionStatus)>> waiting_;
};

class WebNetwork final : public Network {
public:
    explicit WebNetwork(bool offline) : offline_(offline) {}
    bool Reachable() const override;
private:
    bool offline_;
};

class WebUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;   // http, https and mailto only, in a new tab
};

// Puts the browser's devices in place; `offline` reports no network whatever the browser says.
void UseWebDevices(bool offline);

}  // namespace engine
