/*
 * Exercises the file functions on a real folder: capped reads, atomic writes, appends to a line
 * log, the folder lock and the removal of leftover temporary files, then the preferences and save
 * records kept in such files. Tests set up awkward states with links, a pipe, directories, a file
 * size limit and a killed child process. Where damaged preferences are tested, the file is written
 * first and Reboot then makes the engine load it. Results are judged by the returned status, the
 * problem text, the captured log and what is left on disk.
 */
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Store.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Files : public testing_support::TestWorld {
protected:
    std::string Path(const std::string& name) const { return DataDir() + "/" + name; }
    // Returns an empty string for a file that cannot be opened, so a missing file and an empty one
    // look alike here.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // text can be read back at once. It replaces old content and, being a plain open, follows
    // links.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};
}  // namespace

TEST_F(Files, AReadTakesOnlyARegularFileWithinItsCapAndNeverWaits) {
    Write(Path("ok.json"), "{}");
    Write(Path("big.json"), std::string(2000, 'x'));
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a reader that does not guard against this would hang the test.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("ok.json"), Path("link.json"));
    // An empty problem means the text is not compared. For /dev/tty only the status is checked.
    struct Row { std::string path; FileRead::Status status; const char* problem; };
    const Row rows[] = {
        {Path("ok.json"), FileRead::Status::Ok, ""},
        {Path("link.json"), FileRead::Status::Ok, ""},
        {Path("missing.json"), FileRead::Status::Missing, "does not exist"},
        {Path("big.json"), FileRead::Status::TooLarge, "is larger than 1 KiB"},
        {Path("fifo"), FileRead::Status::Failed, "is not a regular file"},   // no writer: would block forever
        {Path("folder"), FileRead::Status::Failed, "is a folder, not a file"},
        {"/dev/zero", FileRead::Status::Failed, "is not a regular file"},      // endless
        {"/dev/tty", FileRead::Status::Failed, ""},                            // not ours to read
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        std::string real;
        // The cap is 1024 bytes, so the 2000 bytes of big.json are refused. real receives the
        // resolved path of the file that was read.
        FileRead f = ReadFile(r.path, 1024, &real);
        EXPECT_EQ(f.status, r.status) << f.problem;
        if (*r.problem) {
            EXPECT_EQ(f.problem, r.problem);
        }
        if (f) {
            // Both rows that succeed end at ok.json, one directly and one through the link.
            // canonical is applied to the expected path too, as the data folder may itself be
            // reached through a link.
            EXPECT_EQ(real, fs::canonical(Path("ok.json")).string()) << "links resolved";
        }
    }
    EXPECT_EQ(ReadFile(Path("ok.json"), 1024).text, "{}");
}

TEST_F(Files, AWriteNeverFollowsAPlantedLinkAndLeavesAPrivateFile) {
    const std::string victim = Path("victim.txt"), target = Path("prefs.json");
    Write(victim, "precious");
    // The fixed names an older writer used, and the target itself, all point at the victim.
    fs::create_symlink(victim, target + ".tmp");
    // Writing through this link would overwrite the victim, so the new content has to take the
    // place of the link instead.
    fs::create_symlink(victim, target);
    ASSERT_TRUE(WriteFileAtomic(target, "{\"a\": 1}"));
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(target)) << "the link itself is replaced";
    EXPECT_EQ(Read(target), "{\"a\": 1}");
    // Exactly mode 0600: the owner may read and write, and group and others get nothing.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    int files = 0;
    // Links are left out of the count because the planted prefs.json.tmp also ends in .tmp and is
    // not a leftover of the write.
    for (auto& e : fs::directory_iterator(DataDir())) files += e.path().extension() == ".tmp" && !fs::is_symlink(e.path());
    EXPECT_EQ(files, 0) << "no temporary file is left behind";

    std::string problem;
    // A missing parent folder is not created by the write; it fails and explains itself in
    // problem.
    EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/x.json"), "x", &problem));
    EXPECT_NE(problem.find("Cannot write"), std::string::npos);
}

TEST_F(Files, AnAppendAddsWholeLinesOrNothingAndATornTailIsCutAtTheNextStart) {
    const std::string log = Path("analytics.jsonl");
    ASSERT_TRUE(AppendLines(log, "{\"n\":1}\n"));
    // A full disk: the file may grow by 20 bytes only, so the second batch cannot fit whole.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again. The log holds 8 bytes, so the limit is 28: the 8 bytes of the line with 2 would fit,
    // but the longer line after it would not, and the whole batch must be undone.
    small.rlim_cur = fs::file_size(log) + 20;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string problem;
    const bool appended = AppendLines(log, "{\"n\":2}\n{\"n\":3, \"long\": \"xxxxxxxxxxxxxxxx\"}\n", &problem);
    // The limit applies to the whole process, so it is restored before the checks and later writes
    // of this test.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(appended);
    EXPECT_NE(problem.find("Cannot append"), std::string::npos);
    EXPECT_EQ(Read(log), "{\"n\":1}\n") << "the part that fitted is cut back";
    ASSERT_TRUE(AppendLines(log, "{\"n\":4}\n"));
    EXPECT_EQ(Read(log), "{\"n\":1}\n{\"n\":4}\n") << "the next event starts on a line of its own";

    // cut is the expected return value, true only when bytes were removed. A file without a
    // newline is one torn line and becomes empty. In the last row the final newline lies 5001
    // bytes before the end, so the search has to reach far back.
    struct Row { std::string before, after; bool cut; };
    const Row rows[] = {{"a\nb\n", "a\nb\n", false}, {"a\nb\n{\"torn", "a\nb\n", true}, {"no newline", "", true},
                        {std::string(10000, 'x') + "\n" + std::string(5000, 'y'), std::string(10000, 'x') + "\n", true}};
    for (const Row& r : rows) {
        Write(log, r.before);
        EXPECT_EQ(CutTornTail(log), r.cut);
        EXPECT_EQ(Read(log), r.after);
    }
    // The link points at a file that does not exist, so an append that followed it would create
    // the victim; the last check shows that it did not.
    fs::create_symlink(Path("victim"), Path("linked.jsonl"));
    EXPECT_FALSE(AppendLines(Path("linked.jsonl"), "x\n", &problem)) << "an append never follows a link";
    EXPECT_FALSE(fs::exists(Path("victim")));
}

TEST_F(Files, OneDataFolderTakesOneAppAndADeadOneLeavesItFree) {
    std::string problem;
    auto first = FolderLock::Acquire(DataDir(), problem);
    ASSERT_TRUE(first) << problem;
    // The second attempt comes from the same process, so the lock belongs to the holder object and
    // not to the process as a whole.
    EXPECT_FALSE(FolderLock::Acquire(DataDir(), problem));
    EXPECT_EQ(problem, "another Propbox is running on the data folder " + DataDir());
    first.reset();
    EXPECT_TRUE(FolderLock::Acquire(DataDir(), problem)) << "released with its holder";

    // A holder that is killed: the system drops its lock.
    pid_t child = fork();
    // The parent holds no lock at the fork, because the one taken just above was a temporary that
    // ended with its statement. SIGKILL runs no destructors, so only the system can release what
    // the child took, and the child never goes on into the rest of the test.
    if (child == 0) {
        std::string p;
        auto lock = FolderLock::Acquire(DataDir(), p);
        raise(SIGKILL);
    }
    int status = 0;
    // Waits until the child is gone; trying the lock earlier could find it still held.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(FolderLock::Acquire(DataDir(), problem)) << problem;
}

// One bad value costs only its own key: consent and "no ads" survive a hand-edited interval.
TEST_F(Files, AHostileNumberInThePreferencesCostsOnlyItsKeyAndTheFileIsKeptAside) {
    struct Row { const char* value; const char* expected; };
    // The integer rows cover a value far too large, one beyond 64 bits (shown as 1e+20), one just
    // above the largest 32-bit int, the lowest 64-bit value and a fraction. None may be wrapped or
    // rounded into range.
    const Row rows[] = {
        {R"({"int": 1e300})", "expected {\"int\": a whole number from -2147483648 to 2147483647}, got 1e+300"},
        {R"({"int": 99999999999999999999})", "got 1e+20"},
        {R"({"int": 2147483648})", "got 2147483648"},
        {R"({"int": -9223372036854775808})", "got -9223372036854775808"},
        {R"({"int": 2.5})", "got 2.5"},
        {R"({"float": 1e300})", "expected {\"float\": a number}, got 1e+300"},
        {R"({"string": 5})", "expected {\"string\": a text}, got 5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // Clears the copy kept for the previous row, so that the one checked below comes from this
        // row.
        fs::remove(Path("prefs.json.corrupt"));
        // The bad entry stands between two good ones, so a load that stopped at the damage would
        // lose consent.
        const std::string text = std::string(R"({"Noads": {"int": 1}, "ads_interval": )") + r.value +
                                 R"(, "consent": {"int": 1}})";
        Write(Path("prefs.json"), text);
        LogCapture logs;
        Reboot();
        EXPECT_EQ(E().Prefs().GetInt("consent"), 1) << "the other values are kept";
        EXPECT_EQ(E().Prefs().GetInt("Noads"), 1);
        EXPECT_FALSE(E().Prefs().HasKey("ads_interval"));
        EXPECT_EQ(Read(Path("prefs.json.corrupt")), text) << "the file is kept whole";
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_NE(logs.Lines()[0].text.find(Path("prefs.json") + " (key \"ads_interval\": "), std::string::npos)
            << logs.Lines()[0].text;
        EXPECT_NE(logs.Lines()[0].text.find(r.expected), std::string::npos) << logs.Lines()[0].text;
        EXPECT_NE(logs.Lines()[0].text.find("only that preference is dropped"), std::string::npos);
        // One frame gives the engine the chance to write the repaired preferences. The second
        // Reboot must then find a sound file; still damaged, it would call for another copy beside
        // the existing one.
        RunFrames(1);
        Reboot();
        EXPECT_EQ(E().Prefs().GetInt("consent"), 1) << "the good values were written back";
        EXPECT_FALSE(fs::exists(Path("prefs.json.corrupt.1"))) << "and read back without a new damage";
    }
    Write(Path("prefs.json"), R"({"consent": {"int": 1}, "later": {"bool": true}})");
    LogCapture logs;
    Reboot();
    EXPECT_EQ(E().Prefs().GetInt("consent"), 1) << "a form a later version wrote is skipped, the rest kept";
    EXPECT_TRUE(logs.Contains("Preference \"later\""));
}

TEST_F(Files, AFailedSaveIsLoggedOncePerCauseAndRetriedUntilItSucceeds) {
    // A data folder that cannot be made: its parent is a file.
    Write(Path("blocker"), "");
    EngineConfig c;
    c.dataFolder = Path("blocker/data");
    LogCapture logs;
    {
        // A separate engine on the blocked folder, in a scope of its own so that the files are
        // checked after it has shut down.
        Engine e(c);
        e.Prefs().SetInt("show_rate", 1);
        EXPECT_FALSE(e.Saves().Save("DataLevel", {{"currentLevel", 2}}));
        EXPECT_FALSE(e.Saves().Save("DataUser", {{"isNoAd", true}}));
        // 600 frames are ten seconds at 60 a second, enough for a message repeated each frame to
        // show up in the count.
        for (int i = 0; i < 600; ++i) e.Frame(1.0f / 60);
        int lines = 0;
        for (auto& l : logs.Lines()) lines += l.level == LogLevel::Error;
        EXPECT_EQ(lines, 2) << "one line for the preferences, one for the records, not one a frame";
        EXPECT_TRUE(logs.Contains("cannot create the folder " + Path("blocker/data")));

        // With the blocking file gone the folder can be created, so the same unsaved data can now
        // be written without being set again.
        fs::remove(Path("blocker"));
        e.Prefs().Save();
        e.Saves().RetryUnsaved(true);
        EXPECT_TRUE(logs.Contains("Saving the preferences works again"));
        EXPECT_FALSE(e.Prefs().Dirty());
    }
    EXPECT_NE(Read(Path("blocker/data/prefs.json")).find("show_rate"), std::string::npos);
    for (const char* key : {"DataLevel", "DataUser"})
        EXPECT_TRUE(fs::exists(Path("blocker/data/") + key + ".json")) << key << ": a record whose save failed is written once it can be";
}

TEST_F(Files, OnlyTheTemporaryFilesOfInterruptedSavesAreRemoved) {
    // Lies beside the data folder and takes its name from it, so it is removed by hand at the end.
    const fs::path outside = fs::path(DataDir()).parent_path() / (fs::path(DataDir()).filename().string() + "-outside");
    Write(outside.string(), "not ours");
    for (const char* ours : {"DataLevel.json.1a2b3c4d.tmp", "prefs.json.deadbeef.tmp", "notifications.json.00000000.tmp"})
        Write(Path(ours), "{\"half\": ");
    // Each name misses the pattern of a name ending in .json, a dot, eight lowercase hex digits
    // and .tmp: two lack the suffix or the digits, then come uppercase digits, seven digits, nine
    // digits, a dash for the dot, and no name in front.
    const char* kept[] = {"DataLevel.json", "notes.tmp", "DataLevel.json.1A2B3C4D.tmp", "x.json.1234567.tmp",
                          "x.json.123456789.tmp", "x.json-1a2b3c4d.tmp", ".1a2b3c4d.tmp"};
    for (const char* other : kept) Write(Path(other), "{}");
    // This link and the directory below have matching names, so they are kept for what they are.
    // The count of 3 covers the regular files only.
    fs::create_symlink(outside, Path("link.json.abcdef01.tmp"));
    fs::create_directory(Path("folder.json.abcdef02.tmp"));

    EXPECT_EQ(RemoveStaleTemporaries(DataDir()), 3);
    for (const char* other : kept) EXPECT_TRUE(fs::exists(Path(other))) << other;
    EXPECT_TRUE(fs::is_symlink(Path("link.json.abcdef01.tmp"))) << "a link is no temporary of ours";
    EXPECT_EQ(Read(outside.string()), "not ours");
    EXPECT_TRUE(fs::is_directory(Path("folder.json.abcdef02.tmp")));
    fs::remove(outside);
}
