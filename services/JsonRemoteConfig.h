// JsonRemoteConfig.h — a configuration service over one JSON object of numbers, fetched over
// http(s) with a timeout or read from a file, on a worker thread. A missing, slow or malformed
// answer is reported with the source and fails the fetch, so the values in force stay. A file
// source is read only from the folders given (links resolved), at most 64 KiB, never waiting.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/RemoteConfigService.h"

namespace engine { class Dispatcher; }

namespace propbox {

class JsonRemoteConfig : public RemoteConfigService {
public:
    // `fileFolders`: where a file source may lie (the settings file's folder, the data folder).
    JsonRemoteConfig(engine::Dispatcher& mainThread, std::string source, double timeoutSeconds,
                     std::vector<std::string> fileFolders);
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
    // Parses an answer body; a value that is no finite number is reported and skipped.
    static Answer Parse(const std::string& body, const std::string& source);
    static bool IsHttp(const std::string& source);

    struct Job;   // shared with the worker thread

private:
    void Finish(std::string body, std::string problem, std::function<void(FetchTaskOutcome)> done);

    engine::Dispatcher& mainThread_;
    std::string source_;
    double timeout_;
    std::vector<std::string> folders_;
    std::map<std::string, double> defaults_, fetched_, active_;
    FetchInfo info_;
    std::shared_ptr<Job> job_;
    std::thread worker_;
};

}  // namespace propbox
