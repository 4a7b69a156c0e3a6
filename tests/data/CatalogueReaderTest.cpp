/*
 * Checks how the JSON catalogues are read and how each fault is reported. A reader is made from
 * parsed JSON or by opening a path; entries are walked through Root and Each, typed getters check
 * every value they return, and Finish closes the walk by naming keys nobody asked for. A fault
 * inside a list entry drops that entry, while a fault in a settings file falls back to a given
 * value. Captured log lines are compared word for word in the first two tests, so a change of
 * wording must be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "data/AssetFiles.h"
#include "data/CatalogueReader.h"
#include "tests/support/TestWorld.h"

using namespace propbox;
using nlohmann::json;

namespace {
struct Item {
    int id = 0;
    std::string name;
    float rate = 0.2f;
    bool on = false;
};

// A catalogue of one list, read the way every catalogue of the app is read.
std::vector<Item> ReadItems(CatalogueReader& file) {
    std::vector<Item> out;
    // The second argument names the key whose text labels an entry in messages, as in entry 1
    // ("Half").
    file.Root().Each("items", "name", [&](CatalogueEntry& e) {
        Item it;
        it.id = e.Number<int>("id", 0, 1000);
        it.name = e.Text("name");
        // The section may be absent, which leaves the rate at 0.2. The fallback covers a missing
        // key only: inside a list entry a bad value, such as "fast", still drops the whole entry.
        if (auto config = e.Section("config")) it.rate = config->Number("rate", 0.001f, 10.0f, it.rate);
        it.on = e.Flag("on", false);
        // Comes after every read, so a read that fails must leave the callback before this line
        // for the entry to be skipped.
        out.push_back(it);
    });
    // Has to come last: a key counts as known once it has been asked for, so finishing earlier
    // would report good keys as unknown.
    file.Finish();
    return out;
}
}  // namespace

TEST(CatalogueReader, EachFaultIsOneLineNamingFileEntryAndKeyAndOnlyThatEntryIsSkipped) {
    // Every row is one entry between two good ones; the line it must give, or none.
    struct Row { const char* entry; const char* line; };
    // A null line marks an entry that must be accepted. The very large ids check that the range is
    // tested before conversion to int, which could not hold them; twenty nines do not fit a 64-bit
    // integer either, so the parser keeps a floating value and the message shows 1e+20. When the
    // name itself is not a text, the message has no label to show.
    const Row rows[] = {
        {R"({"id": 1, "name": "Good"})", nullptr},
        {R"({"id": "12", "name": "Text id"})",
         R"(cat.json: entry 1 ("Text id"), key "id": expected a whole number from 0 to 1000, got "12"; the entry is skipped)"},
        {R"({"id": 1e300, "name": "Huge"})",
         R"(cat.json: entry 1 ("Huge"), key "id": expected a whole number from 0 to 1000, got 1e+300; the entry is skipped)"},
        {R"({"id": 99999999999999999999, "name": "Wide"})",
         R"(cat.json: entry 1 ("Wide"), key "id": expected a whole number from 0 to 1000, got 1e+20; the entry is skipped)"},
        {R"({"id": 2.5, "name": "Half"})",
         R"(cat.json: entry 1 ("Half"), key "id": expected a whole number from 0 to 1000, got 2.5; the entry is skipped)"},
        {R"({"id": -1, "name": "Below"})",
         R"(cat.json: entry 1 ("Below"), key "id": expected a whole number from 0 to 1000, got -1; the entry is skipped)"},
        {R"({"name": "No id"})",
         R"(cat.json: entry 1 ("No id"), key "id": expected a whole number from 0 to 1000, got nothing; the entry is skipped)"},
        {R"({"id": 3, "name": 7})",
         R"(cat.json: entry 1, key "name": expected a text, got 7; the entry is skipped)"},
        {R"({"id": 3, "name": "Fast", "config": {"rate": "fast"}})",
         R"(cat.json: entry 1 ("Fast"), key "config.rate": expected a number from 0.001 to 10, got "fast"; the entry is skipped)"},
        {R"({"id": 3, "name": "Cfg", "config": [1]})",
         R"(cat.json: entry 1 ("Cfg"), key "config": expected an object, got a list; the entry is skipped)"},
        {R"({"id": 3, "name": "Flag", "on": "yes"})",
         R"(cat.json: entry 1 ("Flag"), key "on": expected true or false, got "yes"; the entry is skipped)"},
        {R"("just text")", R"(cat.json: entry 1: expected an object, got "just text"; the entry is skipped)"},
        {R"({"id": 3, "name": "Esc\u001b[2J"})", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        // The row under test sits between A and B at index 1, counted from 0, hence "entry 1" in
        // the messages. B being read after it shows that the walk goes on.
        CatalogueReader file(json::parse(std::string(R"({"items": [{"id": 0, "name": "A"}, )") + r.entry +
                                         R"(, {"id": 2, "name": "B"}]})"),
                             "cat.json");
        engine::LogCapture logs;
        std::vector<Item> items = ReadItems(file);
        if (!r.line) {
            EXPECT_EQ(items.size(), 3u);
            EXPECT_TRUE(logs.Lines().empty()) << logs.Lines()[0].text;
            continue;
        }
        ASSERT_EQ(items.size(), 2u) << "only the faulty entry is skipped";
        // B has moved up to index 1 because the entry before it was dropped.
        EXPECT_EQ(items[1].name, "B");
        ASSERT_EQ(logs.Lines().size(), 1u) << "one line per fault";
        EXPECT_EQ(logs.Lines()[0].text, r.line);
    }
}

TEST(CatalogueReader, ASettingsFileKeepsTheFallbackOfABadKeyAndWarnsOfUnknownKeys) {
    CatalogueReader file(json::parse(R"({"_comment": "read by people", "volume": 1e300, "name": "x\u001b]0;pwn\u0007",
                                         "sound": {"on": 1, "extra": 2}, "colour": "red"})"),
                         "settings.json");
    engine::LogCapture logs;
    CatalogueEntry& root = file.Root();
    // 1e300 is a valid number but outside 0 to 1, so the fallback is returned and the line says
    // so.
    EXPECT_EQ(root.Number("volume", 0.0, 1.0, 0.5), 0.5);
    EXPECT_EQ(root.Text("name", std::string()), "x\x1b]0;pwn\x07") << "the value itself is kept as written";
    auto sound = root.Section("sound");
    ASSERT_TRUE(sound);
    // The number 1 is not taken for true; the result is true because that is the fallback.
    EXPECT_TRUE(sound->Flag("on", true));
    // The file has no such key. A missing key with a fallback is no fault and adds no line.
    EXPECT_EQ(root.Text("key", std::string("kept"), true), "kept");
    file.Finish();
    std::vector<std::string> lines;
    for (auto& l : logs.Lines()) lines.push_back(l.text);
    // Bad values come first, in the order they were read; the unknown keys follow from Finish, the
    // root's before the section's. The "_comment" key is not reported.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "settings.json: key \"volume\": expected a number from 0 to 1, got 1e+300; 0.5 is used",
                         "settings.json: key \"sound.on\": expected true or false, got 1; true is used",
                         "settings.json: key \"colour\" is not known and is ignored",
                         "settings.json: key \"sound.extra\" is not known and is ignored",
                     }));

    CatalogueReader secret(json::parse(R"({"sdkKey": ["leaked-key"]})"), "s.json");
    logs.Clear();
    // The last argument marks the value as secret: the fault is still logged, but without quoting
    // what the file held.
    EXPECT_EQ(secret.Root().Text("sdkKey", std::string("old"), true), "old");
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text.find("leaked"), std::string::npos) << "an account key is never shown";
}

TEST(CatalogueReader, ABadFileIsOneLineAndReadsAsEmpty) {
    const std::string dir = testing_support::MakeTempFolder();
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before it is opened for reading.
    std::ofstream(dir + "/broken.json") << "{ not json";
    std::ofstream(dir + "/list.json") << "[1, 2]";
    // The padding alone fills the limit, and the 11 characters around it push the file over. It is
    // valid JSON, so its size is the one reason to refuse it.
    std::ofstream(dir + "/big.json") << "{\"pad\": \"" << std::string(engine::kMaxDataFileBytes, 'x') << "\"}";
    // Opening a pipe to read normally blocks until someone writes to it, and nobody does here. The
    // reader must therefore check the kind of file first, or this test would hang.
    ASSERT_EQ(mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    struct Row { std::string file, fragment; };
    const Row rows[] = {
        {"missing.json", "missing.json does not exist; nothing is read from it"},
        {"broken.json", "broken.json is not valid JSON"},
        {"list.json", "list.json: expected an object, got a list; nothing is read from it"},
        {"big.json", "big.json is larger than 4 MiB; nothing is read from it"},
        {"fifo.json", "fifo.json is not a regular file; nothing is read from it"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        // Started before Open, which logs the fault. The count of one below also covers ReadItems
        // and its Finish, so neither may complain about the missing list.
        engine::LogCapture logs;
        CatalogueReader file = CatalogueReader::Open(dir + "/" + r.file);
        EXPECT_FALSE(file.Ok());
        EXPECT_TRUE(ReadItems(file).empty());
        ASSERT_EQ(logs.Lines().size(), 1u) << "the walk over an unread file stays quiet";
        EXPECT_NE(logs.Lines()[0].text.find(r.fragment), std::string::npos) << logs.Lines()[0].text;
    }
    // A path inside the asset folder is shown relative to it; one elsewhere is shown in full.
    EXPECT_EQ(CatalogueReader::ShownPath(AssetFiles::Path("catalogues/guns.json")), "catalogues/guns.json");
    EXPECT_EQ(CatalogueReader::ShownPath(dir + "/x.json"), dir + "/x.json");
    std::filesystem::remove_all(dir);
}
