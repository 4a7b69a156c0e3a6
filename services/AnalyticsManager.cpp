/*
 * Decides by the consent answer what becomes of a record, then hands it to the log. The event
 * calls all lead to Track, which writes, holds or discards; held records stay in waiting_ until
 * OnConsentChanged finds an answer. log_ is made in Awake and released in OnDestroy, and without
 * it Track does nothing.
 */
#include "services/AnalyticsManager.h"

#include "services/ConsentStore.h"
#include "services/KeepFirstCopy.h"

namespace propbox {

namespace {
constexpr size_t kMaxWaiting = 256;
}

void AnalyticsManager::Awake() {
    // A second copy stops here with log_ still null, so the file does not get two writers.
    if (!KeepFirstCopy(*this, instance)) return;
    // A data folder that cannot be written keeps no log: the events go nowhere.
    if (!GetSceneObject().GetEngine().DataReadOnly()) log_ = std::make_unique<AnalyticsLog>(LogPath());
}

void AnalyticsManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    // Destroying the log blocks until its thread has made the last write attempt.
    log_.reset();
}

std::string AnalyticsManager::LogPath() const { return GetSceneObject().GetEngine().DataFolder() + "/analytics.jsonl"; }

void AnalyticsManager::LogSelectEvent(const std::string& eventName, const std::string& parmName, const std::string& value) {
    nlohmann::ordered_json p;
    p[parmName] = value;
    LogEvent(eventName, p);
}

void AnalyticsManager::LogPlayModeEvent(const std::string& mode) { LogSelectEvent("play_mode", "mode", mode); }

void AnalyticsManager::LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) {
    Track("analytics", eventName, parameters);
}

void AnalyticsManager::Track(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters) {
    // An error while reading the consent or building the line costs this one event and does not
    // reach the caller.
    try {
        if (!log_) return;
        switch (ConsentStore::Analytics(GetSceneObject().GetEngine().Prefs(), consentRequired)) {
        case AnalyticsPermission::Denied:
            return;
        case AnalyticsPermission::Undecided:
            waiting_.push_back({service, name, parameters});
            // The 257th record pushes out the first.
            if (waiting_.size() > kMaxWaiting) waiting_.pop_front();
            return;
        case AnalyticsPermission::Allowed:
            log_->Append(service, name, parameters);
            return;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Analytics event {0} is dropped: {1}", name, e.what());
    }
}

void AnalyticsManager::OnConsentChanged() {
    switch (ConsentStore::Analytics(GetSceneObject().GetEngine().Prefs(), consentRequired)) {
    case AnalyticsPermission::Denied:
        waiting_.clear();
        break;
    case AnalyticsPermission::Allowed:
        if (log_)
            for (const Pending& p : waiting_) log_->Append(p.service, p.name, p.parameters);
        // Emptied after writing, so a second call does not write the same records again.
        waiting_.clear();
        break;
    case AnalyticsPermission::Undecided:
        break;
    }
}

void AnalyticsManager::Flush() {
    if (log_) log_->Flush();
}

}  // namespace propbox
