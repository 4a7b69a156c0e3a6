// CloudServicesManager.h — starts the configuration service: checks its dependencies every
// `callRate` seconds, at most `maxTime` times, and once they are available starts the remote
// configuration (once per launch).
#pragma once

#include <memory>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "services/RemoteConfigService.h"

namespace propbox {

class CloudServicesManager : public engine::Component {
    PROPBOX_TYPE_NAME(CloudServicesManager)
public:
    static inline engine::Handle<CloudServicesManager> instance;
    static CloudServicesManager* Instance() { return instance.Get(); }

    bool isInitialized = false;
    float callRate = 1;
    int32_t maxTime = 60;
    int32_t time = 0;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    std::shared_ptr<RemoteConfigService> service;   // authored

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CheckDependencies();
    void OnDependencies(DependencyStatus status);
};

}  // namespace propbox
