// Runs the propbox program itself on hostile scripts and a data folder another app holds:
// what a user meets at the command line (the exit status and the message).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Files.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int status = -1;
    std::string output;   // standard error and output together
};

// Runs the program through the shell and waits for it to end. The arguments go in unquoted, so a
// path with spaces would split. Status stays -1 if the pipe can't be opened or the program dies
// from a signal, which no expected exit code matches.
Outcome Launch(const std::string& args) {
    Outcome r;
    const std::string command = std::string(PROPBOX_BINARY) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    // Output is drained to its end before pclose, so a program that prints more than the pipe
    // holds can't stall or lose its message.
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class Launches : public ::testing::Test {
protected:
    Launches() : dir_(testing_support::MakeTempFolder()) {}
    ~Launches() override { fs::remove_all(dir_); }
    std::string Script(const std::string& text) {
        const std::string path = dir_ + "/script" + std::to_string(++scripts_) + ".txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before its path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    std::string Headless(const std::string& script) {
        return "--headless --offline --data-dir " + dir_ + "/data --script " + script;
    }
    std::string dir_;
    int scripts_ = 0;
};
}  // namespace

TEST_F(Launches, AScriptThatCannotBeReadOrCheckedExitsTwoNamingTheFileOrLine) {
    // Nothing ever writes to this fifo, so a program that simply opened it for reading would hang
    // the test instead of failing it.
    ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ + "/folder");
    // 2 << 20 is 2,097,152 bytes, twice the 1 MiB limit.
    std::ofstream(dir_ + "/big.txt") << std::string(2 << 20, '#');
    struct Row { std::string script, says; };
    // The last row passes its length, 11, so that the zero byte after "quit" reaches the file;
    // without it the string would end there and the script would be a plain quit.
    const Row rows[] = {
        {"/dev/zero", "the script /dev/zero is not a regular file"},
        {dir_ + "/fifo", "is not a regular file"},
        {dir_ + "/folder", "is a folder, not a file"},
        {dir_ + "/big.txt", "is larger than 1 MiB"},
        {dir_ + "/missing.txt", "does not exist"},
        {Script("wait 1\ntap Foo[99999999999]\n"), "line 2: 'Foo[99999999999]'"},
        {Script("wait 1e300\n"), "line 1: expected 'wait SECONDS' with SECONDS from 0 to 86400"},
        {Script("frames 1e10\n"), "line 1: expected 'frames N'"},
        {Script(std::string("quit\0tap x\n", 11)), "line 1: the line holds a control character"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.script);
        Outcome run = Launch(Headless(r.script));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(r.says), std::string::npos) << run.output;
    }
}

// The temporary file of a save that a killed app left goes at the next start, but only once
// that start holds the folder: a second app leaves the first one's writes alone.
TEST_F(Launches, ASecondAppOnTheSameDataFolderIsRefusedWithAMessage) {
    fs::create_directory(dir_ + "/data");
    const std::string leftOver = dir_ + "/data/DataLevel.json.0badcafe.tmp";
    std::ofstream(leftOver) << "{\"currentLevel\": ";
    std::string problem;
    auto held = engine::FolderLock::Acquire(dir_ + "/data", problem);
    ASSERT_TRUE(held) << problem;
    Outcome second = Launch(Headless(Script("quit\n")));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("another Propbox is running on the data folder " + dir_ + "/data"), std::string::npos)
        << second.output;
    EXPECT_TRUE(fs::exists(leftOver)) << "not removed without the lock";
    held.reset();
    Outcome alone = Launch(Headless(Script("quit\n")));
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_FALSE(fs::exists(leftOver)) << "removed at the start that holds the lock";
}

namespace {
// A folder the app cannot write: a read-only mount where the test runs as root (root writes
// through any file mode), else a folder without write permission. Made from what a first,
// writable start leaves; Ready() is false where neither can be had.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::string& path, const std::function<void()>& fill) : path_(path) {
        fs::create_directories(path_);
        root_ = ::geteuid() == 0;
        if (root_ && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16m") != 0) return;
        mounted_ = root_;
        fill();
        ready_ = root_ ? ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                       : ::chmod(path_.c_str(), 0555) == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        else ::chmod(path_.c_str(), 0755);
    }
    bool Ready() const { return ready_; }
private:
    std::string path_;
    bool root_ = false, mounted_ = false, ready_ = false;
};

// Every file of a folder with its contents.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& f : fs::directory_iterator(folder)) {
        std::ifstream in(f.path(), std::ios::binary);
        out[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(Launches, AReadOnlyDataFolderStartsOnWhatItHoldsSaysOnceThatNothingWillBeSavedAndRuns) {
    const std::string data = dir_ + "/data";
    const std::string firstStart = Script(
        "wait-for ConsentDialog/btnAccept 15\ntap ConsentDialog/btnAccept\nwait-for ScreenLanguage/btnNext 10\n"
        "tap-if HouseAdAppOpen/btnClose\ntap ScreenLanguage/toggleLang[2]\ntap ScreenLanguage/btnNext\nwait 1\nquit\n");
    // Online, so that no offline notice covers the language screen.
    auto online = [&](const std::string& script) { return Launch("--headless --data-dir " + data + " --script " + script); };
    ReadOnlyFolder folder(data, [&] { EXPECT_EQ(online(firstStart).status, 0); });
    if (!folder.Ready()) GTEST_SKIP() << "no read-only folder can be made here";
    const auto before = Contents(data);

    // The consent was given and Spanish chosen on the first start: both are read back.
    Outcome run = online(Script(
        "wait-for ScreenLanguage/btnNext 15\nexpect-hidden ConsentDialog/btnAccept\n"
        "expect-text ScreenLanguage/Title Elige tu idioma\ntap-if HouseAdAppOpen/btnClose\ntap ScreenLanguage/btnNext\n"
        "wait 2\ntap ScreenSelectMode/btnLightSaber\nwait 2\npause\nresume\nback\nwait 1\nquit\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "nothing will be saved"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "[error]") + Count(run.output, "[warning]"), 1) << "no other complaint:\n" << run.output;
    EXPECT_EQ(Contents(data), before) << "nothing was written";
}

TEST_F(Launches, OnAReadOnlyDataFolderItsLockFileStillKeepsASecondAppOff) {
    const std::string data = dir_ + "/data";
    ReadOnlyFolder folder(data, [&] { std::ofstream(data + "/.lock"); });
    if (!folder.Ready()) GTEST_SKIP() << "no read-only folder can be made here";
    std::string problem;
    auto held = engine::FolderLock::Acquire(data, problem, true);
    ASSERT_TRUE(held && held->Held()) << problem;
    Outcome second = Launch(Headless(Script("quit\n")));
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("another Propbox is running on the data folder " + data), std::string::npos)
        << second.output;
    held.reset();
    EXPECT_EQ(Launch(Headless(Script("quit\n"))).status, 0);
}

// A headless run records what it plays: the gun shop's shots, at the mixer's rate, every
// sample strictly inside full scale; a file name that is no WAV file is refused up front.
TEST_F(Launches, AudioOutRecordsWhatAHeadlessRunPlays) {
    const std::string wav = dir_ + "/run.wav";
    const std::string script = Script(
        "wait-for ConsentDialog/btnAccept 15\ntap ConsentDialog/btnAccept\nwait-for ScreenLanguage/btnNext 10\n"
        "tap-if HouseAdAppOpen/btnClose\ntap ScreenLanguage/btnNext\nwait 1\ntap-if HouseAdAppOpen/btnClose\n"
        "tap ScreenSelectMode/btnRealGun\nwait 1\ntap ScreenGunCollection/GunItem[0]\nwait 1\n"
        "tap ScreenInGameGun/FireEvent\nwait 0.5\ntap ScreenInGameGun/FireEvent\nwait 0.5\nquit\n");
    const Outcome run = Launch("--headless --no-ads --data-dir " + dir_ + "/data --script " + script + " --audio-out " + wav);
    ASSERT_EQ(run.status, 0) << run.output;
    int rate = 0;
    std::vector<float> samples;
    ASSERT_TRUE(engine::ReadFloatWav(wav, rate, samples)) << "a float WAV file was written";
    EXPECT_EQ(rate, engine::kAudioSampleRate);
    EXPECT_GT(samples.size(), size_t(rate) * 5) << "the whole run, the loading scene included";
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.2f) << "the shots sound";
    EXPECT_LT(peak, 1.0f);

    const Outcome bad = Launch("--headless --frames 1 --audio-out " + dir_ + "/run.mp3");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("option --audio-out expects a file name ending in .wav"), std::string::npos) << bad.output;
}
