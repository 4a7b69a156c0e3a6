/*
 * Builds attribution records and passes them to AnalyticsManager::Track, so they follow the same
 * consent rule as other events. With no analytics manager alive, a record is silently skipped. The
 * device identifier is separate: it is read from the preferences, or made and stored there on
 * first use.
 */
#include "services/Attribution.h"

#include <cstdio>
#include <random>

#include "engine/core/Engine.h"
#include "services/AnalyticsManager.h"

namespace propbox {

namespace {
constexpr const char* kDeviceKey = "attribution_device_id";

void Send(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->Track("attribution", name, parameters);
}
}  // namespace

std::string Attribution::DeviceId() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine there are no preferences to keep an identifier in, so the result is empty
    // and nothing is generated.
    if (!e) return {};
    std::string id = e->Prefs().GetString(kDeviceKey);
    if (!id.empty()) return id;
    std::random_device rd;
    std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd());
    uint64_t a = gen(), b = gen();
    char buf[40];
    // Lays out a version 4 UUID: the literal 4 is the version, and 0x8000 with 14 random bits
    // gives 8000 to bfff. Its 36 characters and terminator fit the buffer.
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", unsigned(a >> 32), unsigned((a >> 16) & 0xFFFF),
                  unsigned(a & 0x0FFF), unsigned(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    id = buf;
    e->Prefs().SetString(kDeviceKey, id);
    return id;
}

void Attribution::TrackEvent(const std::string& name) { Send(name, nlohmann::ordered_json::object()); }

void Attribution::TrackAdRevenue(const std::string& network, const std::string& mediationType, double revenue,
                                 const std::string& currency, const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json p;
    p["network"] = network;
    p["mediation"] = mediationType;
    p["revenue"] = revenue;
    p["currency"] = currency;
    p["details"] = parameters;
    Send("ad_revenue", p);
}

}  // namespace propbox
