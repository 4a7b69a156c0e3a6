// Attribution.h — the install-attribution records: a stable device identifier, plain events and
// ad-revenue records (network, mediation, revenue, currency and the report's "details"). They go
// to the analytics log as the "attribution" service.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace propbox {

struct Attribution {
    // A random identifier made once and kept in the preferences ("attribution_device_id").
    static std::string DeviceId();
    static void TrackEvent(const std::string& name);
    static void TrackAdRevenue(const std::string& network, const std::string& mediationType, double revenue,
                               const std::string& currency, const nlohmann::ordered_json& parameters);
};

}  // namespace propbox
