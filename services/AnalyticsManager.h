// AnalyticsManager.h — sends the app's analytics events, and carries the attribution and
// launch-tracking records, to analytics.jsonl in the data folder. Nothing is written after
// the user declined consent; until an answer, events wait in memory (the newest 256).
#pragma once

#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "services/AnalyticsLog.h"

namespace propbox {

class AnalyticsManager : public engine::Component {
    PROPBOX_TYPE_NAME(AnalyticsManager)
public:
    static inline engine::Handle<AnalyticsManager> instance;
    static AnalyticsManager* Instance() { return instance.Get(); }

    bool consentRequired = true;   // authored from the settings

    void LogSelectEvent(const std::string& eventName, const std::string& parmName, const std::string& value);
    void LogPlayModeEvent(const std::string& mode);
    // An analytics event with its parameters in order.
    void LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
    // Any service's record ("analytics", "attribution", "social"); obeys the consent answer.
    void Track(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters);
    // Re-reads the consent answer: writes what waited, or drops it.
    void OnConsentChanged();
    void Flush();   // waits until every accepted record is on disk
    std::string LogPath() const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Pending { std::string service, name; nlohmann::ordered_json parameters; };
    std::unique_ptr<AnalyticsLog> log_;
    std::deque<Pending> waiting_;
};

}  // namespace propbox
