// LoadingControl.h — the loading scene's driver: loads the main scene in the background, fills
// the progress bar over the remote "time_load_startapp" seconds, offers the app-open ad, then
// lets the main scene appear and shows the banner.
#pragma once

#include <memory>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace propbox {

class LoadingControl : public engine::Component {
    PROPBOX_TYPE_NAME(LoadingControl)
public:
    engine::Handle<engine::Image> fillAmount;      // the progress bar
    std::shared_ptr<engine::AsyncOperation> async;
    int32_t time = 6;                              // seconds of filling
    float timeLoadAds = 0;

    void LoadScene(int id);
    void Start() override;

    static constexpr float kFillTarget = 0.93f;

private:
    engine::Routine LoadRoutine(int id);
    void Complete();
};

}  // namespace propbox
