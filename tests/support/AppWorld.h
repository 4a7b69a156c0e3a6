// AppWorld.h — a test world for the app's own scenes: recording haptics and camera write into
// `record` (the desktop devices come back when the world goes), and the app boots headless as a
// launch does, ads in their test mode.
#pragma once

#include <memory>
#include <string>

#include "engine/devices/Devices.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class AppWorld : public TestWorld {
protected:
    ~AppWorld() override {
        engine::Devices::SetHaptics(std::make_unique<engine::DesktopHaptics>());
        engine::Devices::SetCamera(std::make_unique<engine::DesktopCamera>(false));
    }

    void InstallDevices(bool grantCamera) {
        engine::Devices::SetHaptics(std::make_unique<engine::RecordingHaptics>(record));
        engine::Devices::SetCamera(std::make_unique<engine::RecordingCamera>(record, grantCamera));
    }

    // Every scene of the app registered (no ads), `scene` loaded and its first three frames run.
    void LoadApp(const std::string& scene = "MainScene") {
        scenes::AppFlags flags;
        flags.noAds = true;
        scenes::RegisterAll(E(), flags);
        E().LoadSceneNow(scene);
        RunFrames(3);
    }

    // The first screens of a launch: the consent question (the first start only), the language.
    void PassFirstScreens() {
        TapIf("ConsentDialog/Shade/Panel/btnAccept");
        TapIf("ScreenLanguage/btnNext");
    }

    void TapIf(const std::string& path) {
        if (Find(path)) Tap(path);
    }

    engine::DeviceRecord record;
};

}  // namespace testing_support
