// RemoteConfigService.h — what the remote configuration needs from a configuration service:
// a dependency check, defaults, a fetch, activation of what was fetched and reading a value.
// Every callback comes on the main thread on a later frame.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace propbox {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

enum class FetchTaskOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string throttledEndTime;
    std::string fetchTime;   // when the last successful fetch ended, UTC ISO 8601
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) = 0;
    // cacheExpiration 0: always ask the source.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) = 0;
    virtual void Activate() = 0;   // the fetched values become the active ones at once
    virtual double GetDouble(const std::string& key) const = 0;   // active, else default, else 0
    virtual FetchInfo Info() const = 0;
};

}  // namespace propbox
