// SocialMgr.h — launch tracking: records an app activation once the social service is
// started, and follows the service's own screens (the game pauses while one covers it).
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class SocialMgr : public engine::Component {
    PROPBOX_TYPE_NAME(SocialMgr)
public:
    static inline engine::Handle<SocialMgr> instance;

    bool IsInitialized() const { return initialized_; }
    void ActivateApp();                        // records an app launch
    void OnVisibilityChanged(bool gameShown);  // time scale 1 when shown again, 0 while covered

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInitialized();
    bool initialized_ = false;
};

}  // namespace propbox
