/*
 * Drives the camera torch from the single flag isFlash, which Start() applies once after
 * requesting permission and Flash() inverts and applies again.
 */
#include "modes/gun/FlashControl.h"

namespace propbox {

namespace {
const char* StatusName(engine::PermissionStatus s) {
    switch (s) {
    case engine::PermissionStatus::Authorized: return "Authorized";
    case engine::PermissionStatus::Denied: return "Denied";
    case engine::PermissionStatus::NotDetermined: break;
    }
    return "NotDetermined";
}
}  // namespace

void FlashControl::Start() {
    engine::CameraDevice& camera = engine::Devices::GetCamera();
    engine::Log::Info("Camera permission status is {0}", StatusName(camera.Permission()));
    Request();
    device = &camera;
    device->SetTorch(isFlash);
}

void FlashControl::Flash() {
    isFlash = !isFlash;
    // Before Start() has stored the device, a flip changes just the flag, and Start() applies it
    // later.
    if (device) device->SetTorch(isFlash);
}

void FlashControl::Request() {
    engine::Devices::GetCamera().RequestPermission([](engine::PermissionStatus) {});
}

}  // namespace propbox
