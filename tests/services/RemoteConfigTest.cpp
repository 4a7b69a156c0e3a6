/*
 * Fetches remote settings through the real service, from a loopback HTTP server or from a file,
 * and checks what reaches the control. Launch builds the control and the service in one batch;
 * RunUntil then pumps frames until the OnFetchDone counter reaches the expected number. After that
 * a test compares the control's fields, the saved preferences and the captured log. Preferences
 * outlive Reboot, so a second Launch in the same test shows what the cache supplies.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "services/CloudServicesManager.h"
#include "services/JsonRemoteConfig.h"
#include "services/RemoteConfigControl.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
// Answers every request on 127.0.0.1 (a free port) with one body, after a delay; stops by
// itself when destroyed or after ten seconds, whichever comes first.
class TestHttpServer {
public:
    // Url() is usable and clients can connect as soon as the constructor returns, because binding
    // and listening are finished before the thread starts.
    explicit TestHttpServer(std::string body, int status = 200, double delay = 0)
        : body_(std::move(body)), status_(status), delay_(delay) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads the choice back for
        // Url().
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the thread must have ended before fd_ is closed, or it could poll a
    // closed or reused descriptor. The poll and the delay loop both look at stop_ at short
    // intervals, so a long delay does not hold up the join.
    ~TestHttpServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    int Requests() const { return requests_; }

private:
    // Runs on thread_ and handles one client at a time. The ten-second limit is checked between
    // clients.
    void Serve() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout brings the loop back to look at stop_; a bare accept would block
            // for as long as no client came.
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            // Counted before the delay and the reply, so a test can see that a request is under
            // way while its answer is still held back.
            ++requests_;
            // One read takes in the request and its content is ignored: path and headers have no
            // effect on the reply.
            char buf[2048];
            (void)!read(client, buf, sizeof buf);
            // The delay is slept in 10 ms slices, so that destroying a server with a delay of 3 s
            // does not take 3 s.
            auto wake = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay_);
            while (!stop_ && std::chrono::steady_clock::now() < wake) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Content-Length tells the client where the body ends, and "Connection: close"
            // announces the close that follows each reply.
            std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)!write(client, reply.data(), reply.size());
            close(client);
        }
    }
    std::string body_;
    int status_;
    double delay_;
    int fd_ = -1;
    int port_ = 0;
    // stop_ and requests_ are atomic because the test thread and the server thread share them
    // while both run; the body, status and delay are fixed before the thread starts.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class RemoteConfig : public services_test::ServicesWorld {
protected:
    // Runs no frame itself, so right after it returns the control holds cached or default values.
    // The source may be a URL or a file path; the timeout is in seconds.
    RemoteConfigControl& Launch(const std::string& source, double timeout = 5) {
        E().BeginBatch();
        auto& rc = E().CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
        auto& cloud = E().CreateObject("CloudServicesManager").AddComponent<CloudServicesManager>();
        // The data folder is the one folder that file sources may come from here.
        cloud.service = std::make_shared<JsonRemoteConfig>(E().GetDispatcher(), source, timeout,
                                                           std::vector<std::string>{DataDir()});
        E().EndBatch();
        // Set before the first frame is run. It counts failed fetches as well as good ones, so
        // tests can wait on it in both cases.
        rc.OnFetchDone = [this] { ++fetches; };
        return rc;
    }
    // The order of Values().
    static constexpr const char* kOrder[] = {"appOpenAds", "appOpenAds_ios", "time_load_startapp", "ads_interval",
                                             "ads_interval_android", "ads_interval_hint", "android_mrec_on",
                                             "android_banner_on"};
    // Must list the fields in exactly the order of kOrder: the range test finds a key's position
    // there and uses it as an index into this vector.
    static std::vector<int> Values(const RemoteConfigControl& rc) {
        return {rc.appOpenAds, rc.appOpenAds_ios, rc.time_load_startapp, rc.ads_interval,
                rc.ads_interval_android, rc.ads_interval_hint, rc.android_mrec_on, rc.android_banner_on};
    }
    int fetches = 0;
};
}  // namespace

TEST_F(RemoteConfig, AFirstLaunchWithoutAnAnswerKeepsTheDefaults) {
    engine::LogCapture logs;
    RemoteConfigControl& rc = Launch(DataDir() + "/missing.json");
    ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
    // In the order of kOrder: app-open switches 1 and 1, loading time 6, intervals 90, 90 and 25,
    // then the two android switches 1 and 1.
    EXPECT_EQ(Values(rc), (std::vector<int>{1, 1, 6, 90, 90, 25, 1, 1}));
    EXPECT_FALSE(rc.isDataFetched);
    // The service counts as initialized even though its fetch failed; only isDataFetched tells the
    // two outcomes apart.
    EXPECT_TRUE(rc.isCloudServicesInitialized);
    EXPECT_TRUE(logs.Contains("Remote configuration from " + DataDir() + "/missing.json failed"));
    EXPECT_EQ(logs.Count("Fetch failed for unknown reason"), 1);
}

TEST_F(RemoteConfig, FetchedValuesAreTruncatedCachedAndServeTheNextLaunchAtOnce) {
    TestHttpServer server(R"({"appOpenAds": 0, "ads_interval_android": 40, "ads_interval_hint": 0,
                              "time_load_startapp": 12.9, "ads_interval": -3.7, "other": "ignored"})");
    RemoteConfigControl& rc = Launch(server.Url());
    ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
    ASSERT_TRUE(rc.isDataFetched);
    // 12.9 is cut to 12 and 40 is in range, so both apply. -3.7 is cut to -3, below 10, so
    // ads_interval gets its default 90, and the hint's 0 gives 25. Keys the answer lacks keep 1.
    EXPECT_EQ(Values(rc), (std::vector<int>{0, 1, 12, 90, 40, 25, 1, 1})) << "-3 and 0 lie outside 10..600";
    EXPECT_EQ(server.Requests(), 1) << "one fetch per service start";
    EXPECT_EQ(E().Prefs().GetInt("ads_interval_android"), 40);
    EXPECT_EQ(E().Prefs().GetInt("time_load_startapp"), 12);

    Reboot();
    // The missing file can supply nothing, so a 40 seen from here on comes from the preferences.
    RemoteConfigControl& again = Launch(DataDir() + "/missing.json");
    EXPECT_EQ(again.ads_interval_android, 40) << "the cache serves before the service has even started";
    // This is the android interval, not the 90 that ads_interval fell back to.
    EXPECT_EQ(RemoteConfigControl::AdsIntervalSeconds(), 40);
    ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
    EXPECT_EQ(again.ads_interval_android, 40) << "a failed fetch leaves the cached values";
}

// Each answer must leave the planted 33 alone. A 9 lies below the minimum of 10, so an answer that
// was wrongly applied would show up as the default 90. The status 500 case carries well-formed
// JSON, so the status alone has to reject it.
TEST_F(RemoteConfig, AMalformedSlowOrRefusedAnswerIsReportedAndTheCachedValuesStay) {
    struct Case { const char* name; std::string body; int status; double delay; const char* report; };
    const Case cases[] = {
        {"not JSON", "{ads_interval_android: 9", 200, 0, "the answer is not JSON"},
        {"not an object", "[9, 9]", 200, 0, "the answer is not a JSON object"},
        {"server error", R"({"ads_interval_android": 9})", 500, 0, "status 500"},
        {"too slow", R"({"ads_interval_android": 9})", 200, 1.5, "no answer within 0.4 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        // The counter belongs to the fixture; left at 1, it would end the next wait before the new
        // fetch had finished.
        fetches = 0;
        // Planted before Launch, so the control reads it as a cached value when it starts.
        E().Prefs().SetInt("ads_interval_android", 33);
        TestHttpServer server(c.body, c.status, c.delay);
        engine::LogCapture logs;
        RemoteConfigControl& rc = Launch(server.Url(), 0.4);
        ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
        EXPECT_EQ(rc.ads_interval_android, 33);
        EXPECT_FALSE(rc.isDataFetched);
        EXPECT_TRUE(logs.Contains("Remote configuration from " + server.Url() + " failed: ")) << c.name;
        EXPECT_TRUE(logs.Contains(c.report));
    }
}

TEST_F(RemoteConfig, AValueOutsideItsRangeGivesTheDefaultIsLoggedAndNeverCached) {
    // Loading 0..15 s, intervals 10..600 s, switches 0 or 1; each value alone in an answer that
    // also carries one good value, and the same value planted in the cache of a later launch.
    struct Case { const char* key; std::string value; int fallback, lo, hi; };
    // 16, 9, 601, 2 and -1 sit just past a limit. 2147483647 fits an int but not the range, 1e20
    // and 1e300 do not fit an int at all, and the quoted 1 is a string rather than a number.
    const Case cases[] = {
        {"time_load_startapp", "2147483647", 6, 0, 15}, {"time_load_startapp", "16", 6, 0, 15},
        {"time_load_startapp", "-1", 6, 0, 15},         {"ads_interval_android", "-5", 90, 10, 600},
        {"ads_interval_android", "9", 90, 10, 600},     {"ads_interval_android", "601", 90, 10, 600},
        {"ads_interval", "1e20", 90, 10, 600},          {"ads_interval_hint", "0", 25, 10, 600},
        {"appOpenAds", "2", 1, 0, 1},                   {"appOpenAds_ios", "-1", 1, 0, 1},
        {"android_mrec_on", "1e300", 1, 0, 1},          {"android_banner_on", "\"1\"", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Reboot();
        fetches = 0;
        // The good key must differ from the bad one, or the object would hold the same key twice.
        // For ads_interval_hint the file reads {"ads_interval_hint": 0, "ads_interval": 40}.
        const char* good = std::string(c.key) == "ads_interval" ? "ads_interval_android" : "ads_interval";
        WriteFile("rc.json", "{\"" + std::string(c.key) + "\": " + c.value + ", \"" + good + "\": 40}");
        engine::LogCapture logs;
        RemoteConfigControl& rc = Launch(DataDir() + "/rc.json");
        ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
        ASSERT_TRUE(rc.isDataFetched);
        EXPECT_EQ(E().Prefs().GetInt(good), 40) << "the good value of a partly bad answer applies";
        EXPECT_EQ(E().Prefs().GetInt(c.key), c.fallback) << "the bad value is not cached";
        EXPECT_TRUE(logs.Contains(std::string("key \"") + c.key + "\": expected"));

        // std::stoi would stop at the "e" and turn 1e20 into 1, and it throws on a leading quote,
        // so these cases end after the fetch half.
        if (c.value.front() == '"' || c.value.find('e') != std::string::npos) continue;   // no int to plant
        E().Prefs().SetInt(c.key, std::stoi(c.value));
        // Saved explicitly so that the bad value is on disk for the launch after Reboot.
        E().Prefs().Save();
        Reboot();
        // Drops the report from the fetch above, so that the count below covers the cached value
        // alone.
        logs.Clear();
        fetches = 0;
        RemoteConfigControl& cached = Launch(DataDir() + "/missing.json");
        ASSERT_TRUE(RunUntil([&] { return fetches == 1; }));
        // Turns the key into its position in kOrder and reads that entry of Values();
        // ads_interval_hint gives index 5. Each key in the cases must appear in kOrder, or the
        // index would run past the end.
        EXPECT_EQ(Values(cached)[size_t(std::find_if(std::begin(kOrder), std::end(kOrder),
                                                     [&](const char* k) { return std::string(k) == c.key; }) -
                                        std::begin(kOrder))],
                  c.fallback)
            << "a bad cached value gives the default";
        EXPECT_EQ(logs.Count(E().Prefs().Path() + ": key \"" + c.key + "\": expected a whole number from " +
                             std::to_string(c.lo) + " to " + std::to_string(c.hi) + ", got " + c.value +
                             "; the default " + std::to_string(c.fallback) + " is used"),
                  1)
            << "reported once, though the cache is read at start and again when the service starts";
        EXPECT_EQ(E().Prefs().GetInt(c.key), c.fallback) << "the bad cached value is replaced";
    }
}

TEST_F(RemoteConfig, AFileSourceIsReadOnlyAsASmallRegularFileInsideTheAllowedFolders) {
    const std::string dir = DataDir();
    ASSERT_EQ(mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder.json");
    // The link itself lies in the allowed folder but its target does not, so the check has to
    // follow links.
    std::filesystem::create_symlink("/etc/passwd", dir + "/passwd.json");
    // Well-formed JSON just over the limit, so nothing but its size can cause the refusal.
    WriteFile("big.json", "{\"pad\": \"" + std::string(65 * 1024, 'x') + "\"}");
    struct Row { std::string source, report; };
    // The expected reports also fix the order of the checks: /dev/zero lies outside the folders
    // yet is reported for its type, and the last path, which climbs to the parent of the data
    // folder, is reported as not existing.
    const Row rows[] = {
        {dir + "/fifo.json", "the file is not a regular file"},   // would block the worker for good
        {"/dev/zero", "the file is not a regular file"},          // endless
        {dir + "/folder.json", "the file is a folder, not a file"},
        {dir + "/big.json", "the file is larger than 64 KiB"},
        {"/etc/passwd", "the file lies outside the settings folder and the data folder"},
        {dir + "/passwd.json", "the file lies outside the settings folder and the data folder"},
        {dir + "/../" + std::filesystem::path(dir).filename().string() + "/../x.json", "the file does not exist"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        Reboot();
        fetches = 0;
        E().Prefs().SetInt("ads_interval_android", 33);
        engine::LogCapture logs;
        RemoteConfigControl& rc = Launch(r.source);
        // The 3 s limit is below Launch's default timeout of 5 s, so a fetch that ended only by
        // timing out would fail here.
        ASSERT_TRUE(RunUntil([&] { return fetches == 1; }, 3)) << "the fetch ends at once";
        EXPECT_EQ(rc.ads_interval_android, 33);
        EXPECT_TRUE(logs.Contains("Remote configuration from " + r.source + " failed: " + r.report));
    }
}

// The server holds its answer for 3 s and the test allows 2 s, so passing means that the transfer
// was dropped and not waited for.
TEST_F(RemoteConfig, DestroyingTheServiceMidFetchStopsItsThreadWithoutAnAnswer) {
    TestHttpServer server(R"({"ads_interval_android": 9})", 200, 3);
    RemoteConfigControl& rc = Launch(server.Url());
    // Waits until the server has accepted the request; destroying earlier might catch the service
    // before its transfer began.
    ASSERT_TRUE(RunUntil([&] { return server.Requests() == 1; }, 5));
    auto started = std::chrono::steady_clock::now();
    engine::Destroy(rc.GetSceneObject());
    engine::Destroy(CloudServicesManager::Instance()->GetSceneObject());
    // Gives a late answer frames in which it could still arrive and raise fetches.
    RunFrames(2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the transfer is cancelled";
    EXPECT_EQ(fetches, 0);
}
