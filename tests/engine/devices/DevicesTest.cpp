/*
 * Checks the desktop camera, torch, haptics, toasts, link opener and network, and the localization
 * table. The devices are global: UseDesktop sets them up, and their visible effects are read from
 * one shared overlay. That overlay moves on either with the frames a test runs or by a direct
 * Advance, which lets the toast tests choose exact times. Localization is global as well, with a
 * list of slots, one of them selected, and listeners that are told when the selection changes.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/devices/Devices.h"
#include "engine/devices/Localization.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class DeviceTests : public testing_support::TestWorld {
protected:
    // The devices outlive a test, so they are set back here. The camera test, for one, ends with
    // permission denied, which would otherwise carry over to whatever runs next.
    ~DeviceTests() override { Devices::UseDesktop(false, false); }
};
}  // namespace

TEST_F(DeviceTests, TheCameraAnswersOnALaterFrameAndTheTorchNeedsIt) {
    for (bool deny : {false, true}) {
        Devices::UseDesktop(deny, false);
        CameraDevice& cam = Devices::GetCamera();
        // NotDetermined marks that no answer has come yet, so a callback run inside the request
        // would be noticed.
        PermissionStatus answer = PermissionStatus::NotDetermined;
        cam.RequestPermission([&](PermissionStatus s) { answer = s; });
        EXPECT_EQ(answer, PermissionStatus::NotDetermined) << "never inside the call";
        RunFrames(1);
        EXPECT_EQ(answer, deny ? PermissionStatus::Denied : PermissionStatus::Authorized);
        cam.SetTorch(true);
        // Without permission the switch is ignored: the torch stays off and the overlay shows no
        // glow.
        EXPECT_EQ(cam.TorchOn(), !deny);
        EXPECT_EQ(Devices::Overlay().torchGlow, !deny);
    }
}

TEST_F(DeviceTests, AStrobingTorchGlowsInFullAtMostThreeTimesASecond) {
    Devices::UseDesktop(false, false);
    CameraDevice& cam = Devices::GetCamera();
    // The answer may be ignored by passing no callback, but a frame still has to pass before the
    // torch can be used.
    cam.RequestPermission(nullptr);
    RunFrames(1);
    // 15 flashes a second for two seconds: on for two frames, off for two.
    std::vector<int> fullFlashFrames;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 4 == 0) cam.SetTorch(true);
        if (frame % 4 == 2) cam.SetTorch(false);
        // The glow is read straight after the switch, before a frame runs, so its level must be
        // set in the call itself.
        if (frame % 4 == 0 && Devices::Overlay().glowLevel >= 1) fullFlashFrames.push_back(frame);
        if (frame % 4 == 0) {
            EXPECT_GT(Devices::Overlay().glowLevel, 0.0f) << "a dim glow still shows the torch is on";
        }
        RunFrames(1);
    }
    // Too few full flashes would leave the spacing loop little to check. At 60 frames a second
    // 0.34 s is 20.4 frames, and flashes start every fourth frame, so full ones can fall on 0, 24,
    // 48, 72 and 96: five.
    ASSERT_GE(fullFlashFrames.size(), 5u);
    for (size_t i = 1; i < fullFlashFrames.size(); ++i)
        EXPECT_GE(fullFlashFrames[i] - fullFlashFrames[i - 1], 20) << "full flashes at least 0.34 s apart";
    cam.SetTorch(false);
    // Half a second is longer than the spacing between full flashes, so the next one may be full
    // again.
    RunSeconds(0.5f);
    cam.SetTorch(true);
    EXPECT_EQ(Devices::Overlay().glowLevel, 1.0f) << "a torch switched on after a pause glows in full";
}

TEST_F(DeviceTests, DesktopHapticsJoltTheViewBrieflyAndToastsExpire) {
    Devices::UseDesktop(false, false);
    Devices::GetHaptics().Impact(HapticImpact::Heavy);
    EXPECT_GT(Devices::Overlay().joltSeconds, 0.0f);
    EXPECT_LE(Devices::Overlay().joltSeconds, 0.1f);
    Devices::GetToast().Show("Check your connection");
    EXPECT_EQ(Devices::Overlay().toastText, "Check your connection");
    // One step of 2.1 s must outlast both the jolt and a toast shown without a time of its own.
    Devices::Overlay().Advance(2.1f);
    EXPECT_EQ(Devices::Overlay().joltSeconds, 0.0f);
    EXPECT_TRUE(Devices::Overlay().toastText.empty());
}

TEST_F(DeviceTests, ToastsAskedForWhileOneShowsWaitTheirTurnEachForItsOwnTime) {
    Devices::UseDesktop(false, false);
    DeviceOverlay& o = Devices::Overlay();
    Devices::GetToast().Show("No connection", 2.0f);
    Devices::GetToast().Show("No connection", 2.0f);   // the same again is not repeated
    Devices::GetToast().Show("Try again later", 1.0f);
    EXPECT_EQ(o.toastText, "No connection");
    // The steps add up to 1.9 s and then 2.1 s, on either side of the first toast's end. A
    // repeated "No connection" in the queue would show up at the second check.
    o.Advance(1.9f);
    EXPECT_EQ(o.toastText, "No connection");
    o.Advance(0.2f);
    EXPECT_EQ(o.toastText, "Try again later") << "the second comes when the first is over";
    // The second toast's time starts when it appears, so what was left of the step before must not
    // cut it short.
    o.Advance(0.9f);
    EXPECT_EQ(o.toastText, "Try again later");
    o.Advance(0.2f);
    EXPECT_TRUE(o.toastText.empty());
    for (int i = 0; i < 20; ++i) Devices::GetToast().Show("toast " + std::to_string(i), 1.0f);
    EXPECT_LE(o.waitingToasts.size(), DeviceOverlay::kMaxWaiting) << "a burst does not pile up without end";

    // A toast about the next moment shows at once, for its whole time, and nothing waits behind.
    Devices::GetToast().ShowNow("Press back again to quit", 2.0f);
    EXPECT_EQ(o.toastText, "Press back again to quit");
    EXPECT_TRUE(o.waitingToasts.empty());
    o.Advance(1.9f);
    EXPECT_EQ(o.toastText, "Press back again to quit");
    o.Advance(0.2f);
    EXPECT_TRUE(o.toastText.empty()) << "nothing that waited comes back after it";
    Devices::UseDesktop(false, false);
}

TEST(UrlOpener, OnlyPlainWebAndMailAddressesAreOpened) {
    for (const char* ok : {"https://example.org/app?id=1", "http://a.b", "mailto:x@y.z"})
        EXPECT_TRUE(DesktopUrlOpener::IsSafeUrl(ok)) << ok;
    // These are other schemes, a space inside, a leading dash that a command could take for an
    // option, nothing at all, and a line break at the end.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "-https://x", "", "https://x\n"})
        EXPECT_FALSE(DesktopUrlOpener::IsSafeUrl(bad)) << bad;
}

TEST(Network, OfflineForcesNoNetwork) {
    // The flag decides the answer, so the result does not depend on the machine's own connection.
    EXPECT_FALSE(DesktopNetwork(true).Reachable());
}

TEST(LocalizationTable, TheSlotsKeepTheirOrderAndFallBackToTheFirstThenTheBuiltInTable) {
    auto dir = std::filesystem::path(testing_support::MakeTempFolder());
    std::ofstream(dir / "es.json") << R"({"code":"es","name":"Español","strings":{"play":"Jugar"}})";
    std::ofstream(dir / "en.json") << R"({"code":"en","name":"English","strings":{"play":"Play","back":"Back"}})";
    // This file has no "strings", which is logged. It still keeps its slot, so the numbers of the
    // other languages do not shift.
    std::ofstream(dir / "zz.json") << R"({"code":"zz"})";
    LogCapture logs;
    Locale builtIn{"en", "English", {{"play", "Play!"}, {"quit", "Quit"}}};
    // The order of the slots comes from this list, and its first entry is the one that fills gaps
    // in the others.
    Localization::Load(dir.string(), {{"en", "English"}, {"es", "Español"}, {"zz", "Zz"}}, builtIn);
    ASSERT_EQ(Localization::Locales().size(), 3u);
    EXPECT_TRUE(logs.Contains("zz.json: key \"strings\""));
    EXPECT_EQ(Localization::Locales()[0].code, "en");
    int changes = 0, lateChanges = 0;
    struct Listener : Object {} owner;
    int id = Localization::AddListener(owner, [&] { ++changes; });
    {
        Listener gone;   // goes without removing its listener
        Localization::AddListener(gone, [&] { ++lateChanges; });
    }
    // Slot 1 is es, whose file has only "play". "back" then comes from slot 0, "quit" from the
    // built-in table, and a key found nowhere is returned as it is.
    Localization::Select(1);
    EXPECT_EQ(Localization::Get("play"), "Jugar");
    EXPECT_EQ(Localization::Get("back"), "Back");
    EXPECT_EQ(Localization::Get("quit"), "Quit") << "the built-in table answers last";
    EXPECT_EQ(Localization::Get("nothing"), "nothing");
    // There are three slots, so 7 is ignored: the selection stays and no listener hears of it,
    // which keeps the count at 1.
    Localization::Select(7);
    EXPECT_EQ(Localization::SelectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lateChanges, 0) << "a listener whose owner is gone is never called";
    Localization::RemoveListener(id);
    std::filesystem::remove_all(dir);
}

// An opener that starts but finds nothing to open the page with (no browser): the user is told
// where to go instead of seeing nothing happen.
TEST_F(DeviceTests, AnOpenerThatFailsAfterItStartedIsToldInAToast) {
    Devices::UseDesktop(false, false);
    const std::string dir = testing_support::MakeTempFolder();
    {
        // The inner scope closes the script, so it is complete on disk before it is made
        // executable and started.
        std::ofstream opener(dir + "/xdg-open");
        opener << "#!/bin/sh\nexit 3\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes first in PATH, so this xdg-open is found before an installed one.
    setenv("PATH", (dir + ":" + path).c_str(), 1);
    DesktopUrlOpener opener;
    // Open reports only that the program started. The exit code 3 comes later and has to reach the
    // user another way.
    EXPECT_TRUE(opener.Open("https://example.org/store"));
    DeviceOverlay& o = Devices::Overlay();
    // Waits up to 200 * 10 ms = 2 s of real time for the program to end. Advance(0) lets the
    // overlay take in the news without using up any of the toast's time.
    for (int i = 0; i < 200 && o.toastText.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        o.Advance(0);
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(o.toastText.find("https://example.org/store"), std::string::npos) << o.toastText;
    std::filesystem::remove_all(dir);
    Devices::UseDesktop(false, false);
}
