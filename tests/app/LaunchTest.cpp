// Runs the propbox program itself on hostile scripts and a data folder another app holds:
// what a user meets at the command line (the exit status and the message).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>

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

Outcome Launch(const std::string& args) {
    Outcome r;
    const std::string command = std::string(PROPBOX_BINARY) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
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
    ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ + "/folder");
    std::ofstream(dir_ + "/big.txt") << std::string(2 << 20, '#');
    struct Row { std::string script, says; };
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

TEST_F(Launches, ASecondAppOnTheSameDataFolderIsRefusedWithAMessage) {
    fs::create_directory(dir_ + "/data");
    std::string problem;
    auto held = engine::FolderLock::Acquire(dir_ + "/data", problem);
    ASSERT_TRUE(held) << problem;
    Outcome second = Launch(Headless(Script("quit\n")));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("another Propbox is running on the data folder " + dir_ + "/data"), std::string::npos)
        << second.output;
    held.reset();
    Outcome alone = Launch(Headless(Script("quit\n")));
    EXPECT_EQ(alone.status, 0) << alone.output;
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
