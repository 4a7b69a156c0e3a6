/*
 * Tests the analytics log against real files in a temporary folder: one ending in a torn line, one
 * that cannot grow, and a FIFO in the file's place. Events are appended and flushed, then the file
 * is read back as one JSON object per line. A LogCapture made before the log also catches what it
 * reports while opening.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "services/AnalyticsLog.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

namespace {
class AnalyticsFile : public ::testing::Test {
protected:
    AnalyticsFile() : dir_(testing_support::MakeTempFolder()), path_(dir_ + "/analytics.jsonl") {}
    ~AnalyticsFile() override { std::filesystem::remove_all(dir_); }
    std::string Text() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Parsing throws on a line that is not whole JSON, so reading the file this way also checks
    // that no event was torn or glued to another.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(path_);
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    // path_ is built from dir_ in the constructor, so dir_ must stay declared first.
    std::string dir_, path_;
};
}  // namespace

TEST_F(AnalyticsFile, ATornLastLineIsCutAtStartSoTheNextEventIsNotGluedOnIt) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // log opens it. The second line has no closing newline, as after a write cut short.
    std::ofstream(path_, std::ios::binary) << R"({"service":"analytics","name":"a","parameters":{},"time":"x"})"
                                           << "\n" << R"({"service":"analytics","na)";
    {
        engine::LogCapture logs;
        AnalyticsLog log(path_);
        EXPECT_TRUE(logs.Contains("ended in a torn line"));
        log.Append("analytics", "b", nlohmann::ordered_json::object());
        log.Flush();
    }
    auto lines = Lines();
    // Line "a" and the new "b" remain; the fragment between them is gone.
    ASSERT_EQ(lines.size(), 2u) << Text();
    EXPECT_EQ(lines[1]["name"], "b");
}

TEST_F(AnalyticsFile, OnAFullDiskEventsWaitWholeAndTheCauseIsLoggedOnce) {
    {
        AnalyticsLog warm(path_);
        warm.Append("analytics", "first", nlohmann::ordered_json::object());
        warm.Flush();
    }
    const std::string before = Text();
    // The file may not grow: every write fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit full = old;
    // The limit equals the present size, so one more byte is too many. With SIGXFSZ ignored the
    // write fails with an error and does not end the process. Only the soft limit is lowered, so
    // it can be raised again below.
    full.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &full);
    engine::LogCapture logs;
    AnalyticsLog log(path_);
    for (int i = 0; i < 50; ++i) {
        log.Append("analytics", "e" + std::to_string(i), {{"n", i}});
        log.Flush();   // returns although nothing can be written
    }
    EXPECT_EQ(Text(), before) << "no torn line, nothing glued";
    int errors = 0;
    for (auto& l : logs.Lines()) errors += l.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1) << "once per cause, not once per event";

    setrlimit(RLIMIT_FSIZE, &old);
    // Allows up to 100 × 50 ms = 5 s for writing to resume. The target is the first event plus the
    // 50 that waited.
    for (int tries = 0; tries < 100 && Lines().size() < 51; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log.Flush();
    }
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 51u) << "the waiting events are written once the disk has room";
    // Index 0 is "first", so e0 to e49 fill 1 to 50 in the order they were appended.
    EXPECT_EQ(lines[1]["name"], "e0");
    EXPECT_EQ(lines[50]["name"], "e49");
    log.Append("analytics", "after", nlohmann::ordered_json::object());
    log.Flush();
    EXPECT_TRUE(logs.Contains("Analytics events are written to " + path_ + " again"));
}

// A FIFO in the log's place, with no reader or with one: appends are refused at once (nothing
// reaches the FIFO) and the end of the log, the app's quit, never waits on it.
TEST_F(AnalyticsFile, AFifoInTheLogsPlaceIsRefusedAtOnceAndNeverHoldsUpTheEnd) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    for (bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader holds the FIFO open" : "no reader");
        // With O_NONBLOCK the read end opens at once although nobody is writing.
        const int readEnd = reader ? ::open(path_.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        engine::LogCapture logs;
        // Runs on a thread of its own so that a log stuck on the FIFO fails the test after 20 s
        // and does not hang it.
        auto run = std::async(std::launch::async, [&] {
            AnalyticsLog log(path_);
            log.Append("analytics", "e", nlohmann::ordered_json::object());
            log.Flush();
        });
        const bool ended = run.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        const int release = ended ? -1 : ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);   // lets a stuck writer go
        run.wait();
        if (release >= 0) ::close(release);
        EXPECT_TRUE(ended) << "the log ended without waiting for a reader";
        EXPECT_TRUE(logs.Contains("Cannot append to " + path_ + ": it is not a regular file"));
        if (readEnd >= 0) {
            char byte;
            // The read gives 0 with no writer and -1 with nothing to read; only a byte in the FIFO
            // would give 1.
            EXPECT_LE(::read(readEnd, &byte, 1), 0) << "nothing was written into the FIFO";
            ::close(readEnd);
        }
    }
}
