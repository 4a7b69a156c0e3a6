/*
 * Polls the configuration service until its dependencies are ready, then hands the service to
 * RemoteConfigControl. Start launches the polling routine, and answers come back through
 * OnDependencies, whose isInitialized flag also ends the loop.
 */
#include "services/CloudServicesManager.h"

#include "services/KeepFirstCopy.h"
#include "services/RemoteConfigControl.h"

namespace propbox {

void CloudServicesManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
}

void CloudServicesManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void CloudServicesManager::Start() {
    // A duplicate that lost in Awake must not start a second round of checks.
    if (instance.Get() != this) return;
    if (!service) {
        engine::Log::Error("CloudServicesManager has no configuration service; the cached values stay");
        return;
    }
    StartRoutine(CheckDependencies());
}

engine::Routine CloudServicesManager::CheckDependencies() {
    engine::Handle<CloudServicesManager> self(this);
    while (!isInitialized && time < maxTime) {
        ++time;
        // An answer may arrive after this component is gone, so the callback goes through the
        // handle.
        service->CheckAndFixDependencies([self](DependencyStatus s) {
            if (CloudServicesManager* m = self.Get()) m->OnDependencies(s);
        });
        co_await engine::WaitRealSeconds(callRate);
    }
}

void CloudServicesManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    // A check answered after an earlier one succeeded must not start the configuration again.
    if (isInitialized) return;
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all dependencies: {0}", DependencyStatusName(status));
        return;
    }
    // Set before the hand-over and even when no RemoteConfigControl exists, so that case is logged
    // once and not retried.
    isInitialized = true;
    if (RemoteConfigControl* rc = RemoteConfigControl::Instance()) rc->InitializeCloudServices(service);
    else engine::Log::Error("No RemoteConfigControl exists; the remote configuration does not start");
}

}  // namespace propbox
