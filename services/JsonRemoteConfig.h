// JsonRemoteConfig.h — a configuration service over one JSON object of numbers, fetched over
// http(s) with a timeout or read from a file, on a worker thread. A missing, slow or malformed
// answer is reported with the source and fails the fetch, so the values in force stay.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/RemoteConfigService.h"

namespace engine { class Dispatcher; }

namespace propbox {

class JsonRemoteConfig : public RemoteConfigService {
public:
    JsonRemoteConfig(engine::Dispatcher& mainThread, std::string source, double timeoutSeconds);
    ~JsonRemoteConfig() override;   // cancels a running fetch and waits for its thread

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) override;
    void Activate() override;
    double GetDouble(const std::string& key) const override;
    FetchInfo Info() const override { return info_; }

    // What a fetch found: the numbers of a JSON object, or why there are none.
    struct Answer {
        std::map<std::string, double> values;
        std::string problem;   // empty on success
    };
    // Parses an answer body; non-numeric values are reported in `problem`'s notes and skipped.
    static Answer Parse(const std::string& body, const std::string& source, std::vector<std::string>& notes);
    static bool IsHttp(const std::string& source);

    struct Job;   // shared with the worker thread

private:
    void Finish(Answer answer, std::vector<std::string> notes, std::function<void(FetchTaskOutcome)> done);

    engine::Dispatcher& mainThread_;
    std::string source_;
    double timeout_;
    std::map<std::string, double> defaults_, fetched_, active_;
    FetchInfo info_;
    std::shared_ptr<Job> job_;
    std::thread worker_;
};

}  // namespace propbox
