/*
 * Runs the save store, the preference store and the data folder rule against real files on disk.
 * The fixture's Read and Write go to the raw files past the engine, so a test can plant damage or
 * look at what was stored. Reboot, or a second engine on the same folder, comes between writing
 * and reading wherever a value has to come from disk. A preference needs the end of a frame or an
 * explicit Save before that step, while a record saved through Saves is expected on disk without
 * either.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Stores : public testing_support::TestWorld {
protected:
    // A file that cannot be opened reads as an empty string, so a comparison with real text fails
    // instead of throwing.
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the next line runs.
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
};
}  // namespace

TEST_F(Stores, RecordsRoundTripByKeyWithTheirFieldNames) {
    nlohmann::json rec = {{"isMusicOn", true}, {"unlockModes", {0, 1}}, {"name", "x"}};
    EXPECT_FALSE(E().Saves().Exists("DataBombUser"));
    ASSERT_TRUE(E().Saves().Save("DataBombUser", rec));
    EXPECT_TRUE(E().Saves().Exists("DataBombUser"));
    Reboot();
    auto back = E().Saves().Load("DataBombUser");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, rec);
    // The field name is looked for in the raw text, which a format that stored only values or
    // positions would not pass.
    EXPECT_NE(Read(DataDir() + "/DataBombUser.json").find("\"unlockModes\""), std::string::npos);
    EXPECT_FALSE(E().Saves().Load("Missing"));
}

TEST_F(Stores, ADamagedRecordIsMovedAsideLoggedAndReadAsAbsent) {
    // The text breaks off after the comma, so it starts like a good record but cannot be parsed.
    Write(DataDir() + "/DataLevel.json", "{\"currentLevel\": 3, ");
    LogCapture logs;
    EXPECT_FALSE(E().Saves().Load("DataLevel"));
    EXPECT_TRUE(logs.Contains(DataDir() + "/DataLevel.json"));
    EXPECT_TRUE(fs::exists(DataDir() + "/DataLevel.json.corrupt"));
    // The file is moved, not copied: the next load finds no record at all and does not report the
    // same damage again.
    EXPECT_FALSE(fs::exists(DataDir() + "/DataLevel.json"));
    EXPECT_EQ(Read(DataDir() + "/DataLevel.json.corrupt"), "{\"currentLevel\": 3, ") << "nothing is lost";
}

TEST_F(Stores, SavingReplacesTheFileWholeThroughATemporary) {
    E().Saves().Save("K", {{"v", 1}});
    E().Saves().Save("K", {{"v", 2}});
    EXPECT_EQ(E().Saves().Load("K")->at("v"), 2);
    // Every entry in the folder is checked, whatever wrote it. A leftover such as K.json.tmp would
    // give the extension .tmp and fail.
    for (auto& entry : fs::directory_iterator(DataDir()))
        EXPECT_EQ(entry.path().extension(), ".json") << "no temporary file is left: " << entry.path();
}

TEST_F(Stores, KeysThatCouldLeaveTheFolderAreRefused) {
    LogCapture logs;
    // Each key breaks the rule in its own way: a step to the parent, a separator, no name at all,
    // a leading dot, a space.
    for (const char* key : {"../evil", "a/b", "", ".hidden", "x y"}) {
        EXPECT_FALSE(E().Saves().Save(key, {{"v", 1}})) << key;
        EXPECT_FALSE(E().Saves().Exists(key)) << key;
    }
    // With the suffix added, "../evil" would have landed beside the data folder, so that is where
    // the test looks.
    EXPECT_FALSE(fs::exists(fs::path(DataDir()).parent_path() / "evil.json"));
}

TEST_F(Stores, PreferencesKeepTypedValuesAcrossLaunches) {
    E().Prefs().SetInt("Tutorials", 0);
    E().Prefs().SetFloat("volume", 0.5f);
    E().Prefs().SetString("lang", "vi");
    E().Prefs().SetInt("gone", 1);
    E().Prefs().DeleteKey("gone");
    RunFrames(1);   // the end of the frame writes pending changes
    Reboot();
    EXPECT_TRUE(E().Prefs().HasKey("Tutorials"));
    // The fallback 7 differs from the stored 0, so a lost key cannot pass for a kept zero.
    EXPECT_EQ(E().Prefs().GetInt("Tutorials", 7), 0);
    EXPECT_EQ(E().Prefs().GetFloat("volume"), 0.5f);
    EXPECT_EQ(E().Prefs().GetString("lang"), "vi");
    EXPECT_FALSE(E().Prefs().HasKey("gone"));
    EXPECT_EQ(E().Prefs().GetInt("lang", 3), 3) << "a value of another type reads as the fallback";
}

// The end of a frame hands the preferences to a writer thread (a best score raised in a frame
// does not wait for the disk); what reaches the file reads back whole, whatever the texts hold.
TEST_F(Stores, PreferencesWrittenOffTheFrameReadBackWholeWhateverTheyHold) {
    // The same text serves as key and as value, so quotes, control characters and multi-byte
    // characters must survive on both sides of the entry.
    const std::string odd = std::string("quote \" slash \\ tab\t line\n bell\x07 ") + "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
    E().Prefs().SetString(odd, odd);
    // The literal is split before "c" because c is a hex digit and would otherwise be read as part
    // of the \x80 escape.
    E().Prefs().SetString("broken", std::string("a\xFF\xC3(b\xED\xA0\x80" "c"));   // not UTF-8
    E().Prefs().SetFloat("tenth", 0.1f);
    E().Prefs().SetFloat("whole", 3.0f);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    E().Prefs().SetInt("low", -2147483647 - 1);
    LogCapture logs;
    // JSON has no number for NaN. The refused call must also leave the 0.1 set earlier in place,
    // which is checked after the reboot.
    E().Prefs().SetFloat("tenth", std::nanf(""));
    EXPECT_TRUE(logs.Contains("Preference \"tenth\"")) << "a value the file cannot hold is refused";
    RunFrames(1);
    Reboot();
    EXPECT_EQ(E().Prefs().GetString(odd), odd);
    // FF and the C3 without its second byte become one U+FFFD each. ED A0 80 would encode a
    // surrogate, which UTF-8 forbids, so its three bytes become three more, five in all.
    EXPECT_EQ(E().Prefs().GetString("broken"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "c")
        << "bytes that are not UTF-8 become U+FFFD, the rest stays";
    EXPECT_EQ(E().Prefs().GetFloat("tenth"), 0.1f);
    EXPECT_EQ(E().Prefs().GetFloat("whole"), 3.0f);
    EXPECT_EQ(E().Prefs().GetInt("low"), -2147483647 - 1);
    EXPECT_FALSE(fs::exists(DataDir() + "/prefs.json.corrupt"));
}

TEST_F(Stores, DamagedPreferencesStartEmptyAndAreKeptAside) {
    Write(DataDir() + "/prefs.json", "not json");
    // The capture starts before Reboot because the damaged file is read, and reported, while the
    // engine starts.
    LogCapture logs;
    Reboot();
    EXPECT_FALSE(E().Prefs().HasKey("anything"));
    EXPECT_TRUE(fs::exists(DataDir() + "/prefs.json.corrupt"));
    EXPECT_TRUE(logs.Contains("prefs.json"));
}

TEST(DataFolder, FollowsXdgThenHomeAndTheOverrideWins) {
    EXPECT_EQ(ResolveDataFolder("/x/y"), "/x/y");
    // The environment belongs to the whole process, so the old value is put back at the end. It is
    // copied into a string because the setenv below may change what getenv pointed at.
    std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(ResolveDataFolder(), "/data/propbox");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ResolveDataFolder(), std::string(getenv("HOME")) + "/.local/share/propbox");
    if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

// On a folder that cannot be written the stores read what is there and keep the run's saves
// in memory, so a scene load still sees them; the disk is never touched.
TEST_F(Stores, AReadOnlyStoreKeepsTheRunsSavesInMemoryAndWritesNothing) {
    E().Saves().Save("Kept", {{"v", 1}});
    E().Prefs().SetInt("consent", 1);
    // No frame runs here, so the explicit Save is what puts the value on disk before the file is
    // read for comparison.
    E().Prefs().Save();
    const std::string prefsBefore = Read(DataDir() + "/prefs.json");
    engine::EngineConfig c;
    c.dataFolder = DataDir();
    c.dataReadOnly = true;
    {
        // The second engine lives in its own scope, so the file checks below also cover anything
        // its shutdown might write.
        engine::Engine ro(c);
        EXPECT_EQ(ro.Prefs().GetInt("consent"), 1) << "what the folder holds is read";
        EXPECT_EQ(ro.Saves().Load("Kept")->at("v"), 1);
        LogCapture logs;
        ro.Prefs().SetInt("consent", 2);
        ro.Prefs().Save();
        // Saving clears the pending mark although nothing reached the disk.
        EXPECT_FALSE(ro.Prefs().Dirty());
        EXPECT_TRUE(ro.Saves().Save("Kept", {{"v", 2}}));
        EXPECT_TRUE(ro.Saves().Save("New", {{"v", 3}}));
        EXPECT_EQ(ro.Saves().Load("Kept")->at("v"), 2) << "a later load sees the run's save";
        EXPECT_TRUE(ro.Saves().Exists("New"));
        // Kept.json still lies on disk with v 1, so the deletion has to be remembered in memory or
        // Load would fall back to the file.
        ro.Saves().Delete("Kept");
        EXPECT_FALSE(ro.Saves().Exists("Kept"));
        EXPECT_FALSE(ro.Saves().Load("Kept"));
        ro.Quit();
        EXPECT_TRUE(logs.Lines().empty()) << "no save is tried, so none fails";
    }
    EXPECT_EQ(Read(DataDir() + "/prefs.json"), prefsBefore);
    EXPECT_EQ(Read(DataDir() + "/Kept.json").find("\"v\": 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(DataDir() + "/New.json"));
}

// A second damage of the same file must not overwrite the first copy, which may hold the
// user's real progress: the newest few are kept, numbered from the newest.
TEST_F(Stores, EachDamageOfAFileKeepsItsOwnCopyUpToTheNewestFew) {
    const std::string path = DataDir() + "/DataLevel.json";
    // Two more than are kept, so old copies must drop out. If three were kept, the damages would
    // be 0 to 4: .corrupt holds 4, .corrupt.1 holds 3, .corrupt.2 holds 2, and .corrupt.3 must not
    // exist.
    const int damages = kCorruptCopiesKept + 2;
    for (int i = 0; i < damages; ++i) {
        Write(path, "{\"currentLevel\": " + std::to_string(i) + ", ");
        // Loading moves the damaged file aside, so each pass writes a new file and leaves one more
        // copy.
        EXPECT_FALSE(E().Saves().Load("DataLevel"));
    }
    EXPECT_EQ(Read(path + ".corrupt"), "{\"currentLevel\": " + std::to_string(damages - 1) + ", ") << "the newest";
    for (int n = 1; n < kCorruptCopiesKept; ++n)
        EXPECT_EQ(Read(path + ".corrupt." + std::to_string(n)), "{\"currentLevel\": " + std::to_string(damages - 1 - n) + ", ")
            << n << " steps older";
    EXPECT_FALSE(fs::exists(path + ".corrupt." + std::to_string(kCorruptCopiesKept))) << "no more than the few kept";
}
