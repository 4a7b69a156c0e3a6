/*
 * Runs the localization loader over damaged copies of the shipped locale files and checks what the
 * player would still read. A test breaks files in a temporary folder, starts a log capture, calls
 * Load and then inspects the selected texts, the language list and the logged lines. The loaded
 * tables and the selection are static in Localization, so they outlive a test. The last test needs
 * no damage and compares shipped texts straight from the asset files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "shell/Languages.h"
#include "tests/support/TestWorld.h"

using namespace propbox;
using engine::Localization;
namespace fs = std::filesystem;

namespace {
// The shipped locale files in a folder of their own, for one test to damage.
class Languages : public ::testing::Test {
protected:
    // The folder has to be new: copy_file without an overwrite option fails when the target
    // already exists.
    Languages() : dir_(testing_support::MakeTempFolder()) {
        for (const auto& slot : propbox::Languages::Shipped())
            fs::copy_file(AssetFiles::Path("locales/" + slot.code + ".json"), dir_ + "/" + slot.code + ".json");
    }
    // Deleting the folder leaves the loaded tables as they were, so the app's own load follows, to
    // keep a damaged table from reaching later tests.
    ~Languages() override {
        fs::remove_all(dir_);
        propbox::Languages::Load();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load can read it.
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(dir_ + "/" + code + ".json", std::ios::trunc) << text;
    }
    // The fixture hides the app's class of the same name, hence the propbox:: in front of it.
    void Load() { Localization::Load(dir_, propbox::Languages::Shipped(), propbox::Languages::BuiltInEnglish()); }
    // Expected texts come from the asset folder, never from dir_, so damage cannot change them. A
    // missing key gives a JSON null, and get<std::string> then throws, which fails the test.
    std::string Shipped(const std::string& code, const std::string& key) {
        std::ifstream in(AssetFiles::Path("locales/" + code + ".json"));
        return nlohmann::json::parse(in)["strings"][key].get<std::string>();
    }
    std::string dir_;
};
}  // namespace

TEST_F(Languages, AStoredIdKeepsItsLanguageWhateverFilesAreDamaged) {
    // Each row damages one file; the stored id 2 must stay Spanish, and every text must read
    // in Spanish where Spanish has it, else in English, never as a raw key.
    struct Row { const char* code; std::string text; const char* line; };
    // The fifth row is well-formed JSON holding 300 * 1024 = 307,200 padding characters against a
    // limit of 262,144 bytes, so its size is the only thing to report.
    const Row rows[] = {
        {"es", "{ not json", "es.json is not valid JSON"},
        {"es", R"({"code": "fr", "name": "Français", "strings": {}})", "es.json: key \"code\": expected \"es\", got \"fr\""},
        {"de", R"({"code": "en", "name": "English", "strings": {"language_title": "Sprache"}})",
         "de.json: key \"code\": expected \"de\", got \"en\""},
        {"es", "", "es.json is not valid JSON"},
        {"es", "{\"code\": \"es\", \"pad\": \"" + std::string(300 * 1024, 'x') + "\"}", "es.json is larger than 256 KiB"},
        {"es", R"({"code": "es", "name": "Español", "strings": ["a"]})", "es.json: key \"strings\": expected an object of texts"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // Restores all files first; otherwise the damage of the row before would add a second log
        // line.
        for (const auto& slot : propbox::Languages::Shipped())
            fs::copy_file(AssetFiles::Path("locales/" + slot.code + ".json"), dir_ + "/" + slot.code + ".json",
                          fs::copy_options::overwrite_existing);
        Write(r.code, r.text);
        engine::LogCapture logs;
        Load();
        ASSERT_EQ(Localization::Locales().size(), 6u) << "the list never shrinks";
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_NE(logs.Lines()[0].text.find(r.line), std::string::npos) << logs.Lines()[0].text;
        // The stored id is a position in the list: 1 is German, 2 Spanish, 3 French.
        Localization::Select(2);
        EXPECT_EQ(Localization::Selected()->code, "es");
        EXPECT_EQ(Localization::Locales()[1].code, "de");
        EXPECT_EQ(Localization::Locales()[2].name, "Español");
        // A rejected file gives none of its texts: an "es" row reads English here, while a "de"
        // row leaves Spanish untouched.
        const std::string expected = std::string(r.code) == "es" ? Shipped("en", "language_title") : Shipped("es", "language_title");
        EXPECT_EQ(Localization::Get("language_title"), expected);
        Localization::Select(1);
        EXPECT_EQ(Localization::Get("language_title"),
                  std::string(r.code) == "de" ? Shipped("en", "language_title") : Shipped("de", "language_title"));
    }
}

TEST_F(Languages, ABadEntryDropsOnlyItselfAndEnglishIsBuiltIn) {
    Write("fr", R"({"code": "fr", "name": "Français", "strings": {"language_title": 5, "language_next": "Suivant"}})");
    Write("en", "{ damaged");
    Write("pt", "");
    fs::remove(dir_ + "/vi.json");
    engine::LogCapture logs;
    Load();
    std::vector<std::string> lines;
    for (auto& l : logs.Lines()) lines.push_back(l.text);
    // Four damaged files give one line each, in list order: en, fr, pt, vi.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("en.json is not valid JSON"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the texts built into the app are shown"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("fr.json: key \"strings.language_title\": expected a text, got 5; the entry is dropped"),
              std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("vi.json does not exist; Tiếng Việt falls back to English key by key"), std::string::npos)
        << lines[3];

    Localization::Select(3);
    EXPECT_EQ(Localization::Get("language_next"), "Suivant");
    // The French entry was dropped and en.json cannot be parsed, so this text can only come from
    // the built-in table, which must agree with the shipped en.json.
    EXPECT_EQ(Localization::Get("language_title"), Shipped("en", "language_title")) << "from the built-in English";
    Localization::Select(0);
    EXPECT_EQ(Localization::Get("language_title"), Shipped("en", "language_title")) << "not the raw key";
    EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
    EXPECT_EQ(Localization::Locales()[5].name, "Tiếng Việt") << "a missing file keeps its place and name";
}

TEST_F(Languages, TheSaberAndTheStunGunAskForARechargeAlikeInEveryLanguage) {
    // Both popups stand for the same step: one word for it, one casing, no shouting.
    for (const auto& slot : propbox::Languages::Shipped()) {
        EXPECT_EQ(Shipped(slot.code, "saber_recharge"), Shipped(slot.code, "stungun_recharge")) << slot.code;
        for (const char* title : {"saber_out_of_energy", "stungun_empty_title"})
            EXPECT_EQ(Shipped(slot.code, title).find('!'), std::string::npos) << slot.code << " " << title;
    }
}
