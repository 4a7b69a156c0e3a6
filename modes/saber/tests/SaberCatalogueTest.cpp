/*
 * Checks the shipped sabers, backdrops and looks, the readers' treatment of bad entries, and the
 * saved saber record. The fixture tests run a booted app: a record file written before Boot() is
 * what that launch loads, and Reboot() followed by Boot() plays a second launch over the same data
 * folder. The plain tests start no app; they feed small made-up catalogues to the readers and
 * compare what is kept and what is logged.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/saber/AddedSaber.h"
#include "modes/saber/SaberArt.h"
#include "modes/saber/SaberTemplates.h"
#include "modes/saber/tests/SaberWorld.h"

using namespace propbox;
using saber_tests::SaberWorld;

namespace {

// Inside the tests this name means the fixture, so the catalogue function of the same name has to
// be called as propbox::SaberCatalogue().
class SaberCatalogue : public SaberWorld {};

// Writes a file and returns its path. The stream is a temporary that closes at the end of its
// statement, so the text is on disk before a caller loads it. The folder must already exist.
std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

// Walks the shipped catalogue once, spawning a copy of each template, and gathers ids, pictures,
// hilts and colours in sets. A set drops duplicates, so uniqueness shows either as a refused
// insert or as a final size equal to the number of sabers. A new catalogue entry therefore needs
// its own id, full picture, hilt, blade colour and hum.
TEST_F(SaberCatalogue, EverySaberHasItsTemplatePicturesAndSoundsAndTheExtraBladesTheirOwnLength) {
    const SaberAssets& sabers = propbox::SaberCatalogue();
    ASSERT_GE(sabers.datas.size(), 12u);
    std::set<int> ids;
    std::set<const engine::SpriteData*> pictures, hilts;
    int unlocked = 0, withExtraBlades = 0;
    std::set<float> extraSizes;
    std::set<std::string> colours;
    Boot();
    for (const SaberData& d : sabers.datas) {
        SCOPED_TRACE(d.nameItem);
        EXPECT_TRUE(ids.insert(d.idItem).second) << "ids are unique";
        unlocked += d.isUnlock;
        // An assertion, not an expectation: the lines below dereference all three, so the test
        // must stop here if one is null.
        ASSERT_TRUE(d.saberPrefab && d.fullSprite && d.horizontalSprite);
        // Pictures are told apart by the address of their data, not by comparing their contents.
        EXPECT_TRUE(pictures.insert(d.fullSprite.get()).second);
        EXPECT_GT(d.horizontalSprite->pixelWidth, d.horizontalSprite->pixelHeight) << "the lying picture is wide";
        // Four sounds of its own, none shared with another saber.
        for (AudioType t : {AudioType::Idle_Saber, AudioType::start_Saber, AudioType::end_Saber, AudioType::swing_Saber})
            EXPECT_TRUE(Clip(d.idItem, t)) << AudioTypeName(t);
        engine::SceneObject& copy = E().Instantiate(*d.saberPrefab);
        auto* saber = copy.GetComponent<BaseSaber>();
        ASSERT_NE(saber, nullptr);
        EXPECT_TRUE(saber->lightSword && saber->glowSR && saber->mainSR && saber->saberFx);
        EXPECT_TRUE(saber->idleSound && saber->startSound && saber->endSound && saber->wingSound);
        // The blade's length is its scale along y, so 0 there means nothing of it shows until it
        // is lit.
        EXPECT_EQ(saber->lightSword->LocalScale().y, 0) << "spawned retracted";
        // It lights in its own colour, the one of its pictures, on every blade.
        const SaberLook* look = SaberArt::Look(d.fullSprite->name.substr(d.fullSprite->name.rfind('/') + 1));
        // The look's key is the part of the sprite's name after the last slash. A name without a
        // slash is used whole, because npos + 1 wraps to 0.
        ASSERT_NE(look, nullptr);
        const engine::Color own = engine::Color::Hex(look->bladeColor.c_str());
        EXPECT_EQ(saber->mainSR->color, own);
        // The glow takes the blade's hue at half opacity, so a change of colour has to reach both
        // renderers.
        EXPECT_EQ(saber->glowSR->color, engine::Color(own.r, own.g, own.b, 0.5f));
        for (auto& h : saber->lightSwords) EXPECT_EQ(h->mainSR->color, own);
        colours.insert(look->bladeColor);
        engine::Transform* hilt = copy.GetTransform().Find("Body/Hilt");
        ASSERT_NE(hilt, nullptr);
        EXPECT_TRUE(hilts.insert(hilt->GetSceneObject().GetComponent<engine::SpriteRenderer>()->sprite.get()).second)
            << "every hilt is its own";
        if (!saber->lightSwords.empty()) ++withExtraBlades;
        // These are the blades beyond the main one; a saber with a single blade has an empty list
        // and skips the loop.
        for (auto& h : saber->lightSwords) {
            ASSERT_TRUE(h && h->lightsaber && h->glowSR && h->mainSR);
            extraSizes.insert(h->saberSizeY);
        }
        // Each copy is removed before the next is spawned, so the sabers do not pile up in the
        // scene.
        E().Destroy(copy);
    }
    EXPECT_EQ(unlocked, 2) << "two sabers come unlocked";
    EXPECT_GE(withExtraBlades, 3);
    EXPECT_GE(extraSizes.size(), 3u) << "the extra blades do not all share one length";
    EXPECT_EQ(hilts.size(), sabers.datas.size());
    EXPECT_EQ(colours.size(), sabers.datas.size()) << "no two sabers light alike";
    // The loop above only proves that each clip exists; comparing the addresses of the hums proves
    // that they differ.
    std::set<const engine::AudioClip*> hums;
    for (const SaberData& d : sabers.datas) hums.insert(Clip(d.idItem, AudioType::Idle_Saber).get());
    EXPECT_EQ(hums.size(), sabers.datas.size()) << "no two sabers share a hum";

    const SaberBGAsset& backdrops = propbox::SaberBackdrops();
    ASSERT_GE(backdrops.datas.size(), 8u);
    std::set<int> bgIds;
    int bgUnlocked = 0;
    for (const SaberBG& bg : backdrops.datas) {
        EXPECT_TRUE(bgIds.insert(bg.id).second);
        EXPECT_TRUE(bg.BackGround);
        bgUnlocked += bg.isUnlock;
    }
    EXPECT_EQ(bgUnlocked, 2);
    // An unknown id yields null rather than a first or default entry, so callers have to check the
    // result.
    EXPECT_EQ(sabers.GetSaberDataById(9999), nullptr);
    EXPECT_EQ(backdrops.GetSaberBG(9999), nullptr);
    // The lookup returns a pointer into the list itself, not a copy, so it is good only while the
    // list is left unchanged.
    EXPECT_EQ(sabers.GetSaberDataById(sabers.datas[3].idItem), &sabers.datas[3]);
}

// Row 0 is the bottom of the bar and kBarHeight - 1 the top. The test samples column 0 only.
TEST_F(SaberCatalogue, TheColourBarRunsThroughTheHues) {
    engine::Color bottom = SaberArt::ColorBarPixel(0, 0), top = SaberArt::ColorBarPixel(0, SaberArt::kBarHeight - 1);
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_LT(bottom.g + bottom.b, 0.1f) << "red at the bottom";
    // With channels that end at 1, a sum above 2.9 leaves each of the three above 0.9.
    EXPECT_GT(top.r + top.g + top.b, 2.9f) << "white at the top";
    // Every primary and secondary hue shows somewhere along the bar.
    bool sawGreen = false, sawBlue = false, sawYellow = false, sawCyan = false, sawMagenta = false;
    for (int row = 0; row < SaberArt::kBarHeight; ++row) {
        engine::Color c = SaberArt::ColorBarPixel(0, row);
        sawGreen |= c.g > 0.9f && c.r < 0.1f && c.b < 0.1f;
        // Blue is allowed more of the other two channels than the other hues are, up to 0.4
        // against 0.1.
        sawBlue |= c.b > 0.9f && c.g < 0.4f && c.r < 0.4f;
        sawYellow |= c.r > 0.9f && c.g > 0.9f && c.b < 0.1f;
        sawCyan |= c.g > 0.9f && c.b > 0.9f && c.r < 0.1f;
        sawMagenta |= c.r > 0.9f && c.b > 0.9f && c.g < 0.1f;
    }
    EXPECT_TRUE(sawGreen && sawBlue && sawYellow && sawCyan && sawMagenta);
    engine::Sprite bar = SaberArt::ColorBar();
    EXPECT_TRUE(bar->svg.empty()) << "a readable picture";
    // The buffer holds one element per pixel, not one per channel, so its size is width times
    // height.
    EXPECT_EQ(bar->rgba.size(), size_t(SaberArt::kBarWidth) * SaberArt::kBarHeight);
}

TEST(SaberCatalogueFile, AnEntryWithAMissingPictureOrTemplateIsReportedAndLeftOut) {
    // No app is booted here, so the templates that the entries name have to be registered by hand
    // before the load.
    SaberTemplates::RegisterAll();
    const std::string folder = testing_support::MakeTempFolder();
    const std::string path = WriteFile(folder, "sabers.json", R"({"datas": [
        {"idItem": 0, "nameItem": "Good", "isUnlock": true, "saberPrefab": "Saber_Guardian", "fullSprite": "guardian", "horizontalSprite": "guardian"},
        {"idItem": 1, "nameItem": "No picture", "saberPrefab": "Saber_Guardian", "fullSprite": "nothing", "horizontalSprite": "guardian"},
        {"idItem": 2, "nameItem": "No template", "saberPrefab": "Saber_Nothing", "fullSprite": "ember", "horizontalSprite": "ember"},
        {"idItem": "3", "nameItem": "Bad id", "saberPrefab": "Saber_Ember", "fullSprite": "ember", "horizontalSprite": "ember"},
        {"idItem": 4, "nameItem": "Bad flag", "isUnlock": "yes", "saberPrefab": "Saber_Ember", "fullSprite": "ember", "horizontalSprite": "ember"},
        7,
        {"idItem": 5, "nameItem": "Also good", "saberPrefab": "Saber_Ember", "fullSprite": "ember", "horizontalSprite": "ember"}
    ]})");
    // The capture starts before the load, since the faults are logged while the file is read.
    engine::LogCapture log;
    SaberAssets a = SaberAssets::Load(path);
    // Two good entries survive, the first and the last, which shows that a fault drops its own
    // entry and reading goes on.
    ASSERT_EQ(a.datas.size(), 2u);
    EXPECT_EQ(a.datas[0].nameItem, "Good");
    EXPECT_TRUE(a.datas[0].isUnlock);
    EXPECT_EQ(a.datas[1].nameItem, "Also good");
    EXPECT_FALSE(a.datas[1].isUnlock) << "locked unless the entry says otherwise";
    // Entries are numbered by their place in the file from 0, skipped ones included: the bare 7 is
    // entry 5, though the entry after it has idItem 5. The quoted name helps to find the entry and
    // is absent where there is none to quote.
    for (const char* fault : {"entry 1 (\"No picture\"), key \"fullSprite\": expected the name of a saber picture",
                              "entry 2 (\"No template\"), key \"saberPrefab\": expected the name of a saber template",
                              "entry 3 (\"Bad id\"), key \"idItem\": expected a whole number", "entry 4 (\"Bad flag\"), key \"isUnlock\"",
                              "entry 5: expected an object"})
        EXPECT_TRUE(log.Contains(path + ": " + fault)) << fault;

    // Backdrops have no name of their own, so a report quotes the picture asked for. Entry 2 has
    // no BackGround key and is reported by number alone.
    const std::string bgPath = WriteFile(folder, "backdrops.json", R"({"datas": [
        {"id": 0, "BackGround": "hangar", "isUnlock": true}, {"id": 1, "BackGround": "nowhere"}, {"id": 2}]})");
    SaberBGAsset b = SaberBGAsset::Load(bgPath);
    ASSERT_EQ(b.datas.size(), 1u);
    EXPECT_TRUE(log.Contains(bgPath + ": entry 1 (\"nowhere\"), key \"BackGround\": expected the name of a backdrop picture"));
    EXPECT_TRUE(log.Contains(bgPath + ": entry 2, key \"BackGround\""));

    // Valid JSON without a "datas" list gives an empty catalogue and a log line, not an exception.
    EXPECT_TRUE(SaberAssets::Load(WriteFile(folder, "empty.json", "{\"sabers\": []}")).datas.empty());
    EXPECT_TRUE(log.Contains("key \"datas\": expected a list of entries"));
    std::filesystem::remove_all(folder);
}

TEST_F(SaberCatalogue, TheFirstLaunchUnlocksTheCataloguesFlaggedEntriesAndUnlockingTwiceSavesOnce) {
    Boot();
    // Held by reference, so the checks further down see the unlocks made after this line.
    const DataSaveSaber& p = user->DataSave();
    std::vector<int> sabers, backdrops;
    for (const SaberData& d : propbox::SaberCatalogue().datas)
        if (d.isUnlock) sabers.push_back(d.idItem);
    for (const SaberBG& d : propbox::SaberBackdrops().datas)
        if (d.isUnlock) backdrops.push_back(d.id);
    // Vectors compare in order as well, so the first launch must store the ids in catalogue order.
    EXPECT_EQ(p.saberUnlockList, sabers);
    EXPECT_EQ(p.saberBGUnlockList, backdrops);
    EXPECT_EQ(p.currentBGID, 0);
    EXPECT_TRUE(p.isShakeOn && p.isSoundOn && p.isHapticOn && p.isFlashOn);
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/DataSaberUser.json")) << "saved before the first frame";

    user->UnlockSaber(7);
    user->UnlockSaber(7);
    EXPECT_EQ(std::count(p.saberUnlockList.begin(), p.saberUnlockList.end(), 7), 1);
    // With the file deleted, only the next call can bring it back. That call unlocks a saber
    // already listed, so the save does not depend on a change.
    std::filesystem::remove(DataDir() + "/DataSaberUser.json");
    user->UnlockSaber(7);
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/DataSaberUser.json")) << "saved even when nothing changed";
    user->UnlockBG(5);
    user->SetCurrentBGID(5);

    // From here the unlocks and the chosen backdrop can only come from the file, as the app is
    // started afresh.
    Reboot();
    Boot();
    EXPECT_TRUE(user->IsUnlockSaber(7));
    EXPECT_TRUE(user->IsUnlockBG(5));
    EXPECT_EQ(user->DataSave().currentBGID, 5);
}

// The rows cover text that is not JSON, a text where a list belongs, a pick that is a text, a pick
// of 1e300, which is beyond a float's range, and an object where a list belongs. Each must cost
// the whole record, not just the bad key.
TEST_F(SaberCatalogue, ADamagedSaberRecordIsKeptAsideAndRebuiltWithDefaults) {
    for (const char* damage : {"{not json", "{\"saberUnlockList\": \"all of them\"}",
                               R"({"saberColorList": [{"idItem": 1, "sliderValue": "red"}]})",
                               R"({"saberColorList": [{"idItem": 1, "sliderValue": 1e300}]})",
                               R"({"saberColorList": {"idItem": 1}})"}) {
        SCOPED_TRACE(damage);
        // The copy set aside in the previous round would satisfy the check below, so it is removed
        // first.
        std::filesystem::remove(DataDir() + "/DataSaberUser.json.corrupt");
        std::ofstream(DataDir() + "/DataSaberUser.json") << damage;
        engine::LogCapture log;
        Reboot();
        Boot();
        EXPECT_TRUE(std::filesystem::exists(DataDir() + "/DataSaberUser.json.corrupt"));
        std::ifstream aside(DataDir() + "/DataSaberUser.json.corrupt");
        // Reads the file to its end; the empty braces stand for the end-of-stream iterator.
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, damage) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains("DataSaberUser")) << "the damage is reported";
        if (std::string(damage).find("sliderValue") != std::string::npos) {
            EXPECT_TRUE(log.Contains("saberColorList[0].sliderValue")) << "naming the key";
        }
        float picked = 0;
        EXPECT_FALSE(user->GetSaberColor(1, picked));
        // The rebuilt record is that of a first launch: the two sabers flagged in the catalogue
        // are open and the next one is locked.
        EXPECT_TRUE(user->IsUnlockSaber(0) && user->IsUnlockSaber(1));
        EXPECT_FALSE(user->IsUnlockSaber(2));
        EXPECT_TRUE(std::filesystem::exists(DataDir() + "/DataSaberUser.json"));
    }
}

TEST_F(SaberCatalogue, ARecordFromBeforeTheColourPicksLoadsAsItWasAndAPickOffTheBarIsKeptOnIt) {
    // This record has no saberColorList key. A missing key is not damage, so nothing is set aside
    // and the stored values stand.
    std::ofstream(DataDir() + "/DataSaberUser.json")
        << R"({"isShakeOn": false, "isSoundOn": true, "isHapticOn": true, "isFlashOn": true, "currentBGID": 2,
               "saberUnlockList": [0, 1, 5], "saberBGUnlockList": [0, 2]})";
    Boot();
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/DataSaberUser.json.corrupt"));
    EXPECT_TRUE(user->IsUnlockSaber(5));
    EXPECT_FALSE(user->IsShakeOn());
    EXPECT_EQ(user->DataSave().currentBGID, 2);
    float picked = 0;
    EXPECT_FALSE(user->GetSaberColor(0, picked)) << "no saber has a pick yet";

    // Picks outside the bar, from an edited file, read as its ends.
    Reboot();
    // Written between Reboot() and Boot(), so that the coming launch reads this text.
    std::ofstream(DataDir() + "/DataSaberUser.json")
        << R"({"saberUnlockList": [0, 1], "saberColorList": [{"idItem": 0, "sliderValue": 7.5}, {"idItem": 1, "sliderValue": -2}]})";
    Boot();
    ASSERT_TRUE(user->GetSaberColor(0, picked));
    // A pick of 7.5 becomes 1 and one of -2 becomes 0. Unlike 1e300 in the test above, these fit a
    // float, so they are clamped and the record is kept.
    EXPECT_FLOAT_EQ(picked, 1);
    ASSERT_TRUE(user->GetSaberColor(1, picked));
    EXPECT_FLOAT_EQ(picked, 0);
}

TEST(SaberLooksFile, ABadLookIsReportedWithItsKeyAndLeftOutAndAMissingKeyKeepsItsDefault) {
    // The entry is the JSON under test and line the exact log line expected; a null line marks an
    // entry that must be accepted without a word.
    struct Row { const char* entry; const char* line; };
    const Row rows[] = {
        {R"({"key": "x", "emitter": "Tulip"})",
         R"(looks.json: entry 1 ("x"), key "emitter": expected one of Flared, Crown, Ring, Shroud, Vented, Cross, got "Tulip"; the entry is skipped)"},
        {R"({"key": "x", "gripMat": "Plaid"})",
         R"(looks.json: entry 1 ("x"), key "gripMat": expected one of Chrome, Steel, Black, Gunmetal, Brass, Copper, White, Gold, Leather, Carbon, got "Plaid"; the entry is skipped)"},
        {R"({"key": "x", "gripH": 1e300})",
         R"(looks.json: entry 1 ("x"), key "gripH": expected a number from 1 to 1024, got 1e+300; the entry is skipped)"},
        {R"({"key": "x", "lamp": "red"})",
         R"(looks.json: entry 1 ("x"), key "lamp": expected a colour #RRGGBB, got "red"; the entry is skipped)"},
        {R"({"key": "a"})", R"(looks.json: entry 1 ("a"), key "key": expected a key no earlier look has, got "a"; the entry is skipped)"},
        {R"({"emitter": "Crown"})", R"(looks.json: entry 1, key "key": expected a text, got nothing; the entry is skipped)"},
        {R"({"key": "x", "layout": "Double", "gripH": 300, "bladeColor": "#FF5A2A"})", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        // Each row is placed after a good look "a", so it is always entry 1, and the row that
        // repeats the key "a" has an earlier look to clash with.
        CatalogueReader file(nlohmann::json::parse(std::string(R"({"looks": [{"key": "a"}, )") + r.entry + "]}"),
                             "looks.json");
        engine::LogCapture logs;
        const std::vector<SaberLook> looks = SaberArt::ReadLooks(file);
        if (!r.line) {
            ASSERT_EQ(looks.size(), 2u);
            EXPECT_EQ(looks[1].layout, BladeLayout::Double);
            EXPECT_EQ(looks[1].gripH, 300);
            EXPECT_EQ(looks[1].bladeColor, "#FF5A2A");
            EXPECT_EQ(looks[1].emitter, SaberLook{}.emitter) << "a key left out keeps its default";
            EXPECT_TRUE(logs.Lines().empty());
            continue;
        }
        // Only the good look "a" is left.
        EXPECT_EQ(looks.size(), 1u);
        ASSERT_EQ(logs.Lines().size(), 1u);
        // The whole line is compared, so rewording the reader's message, or adding an emitter or
        // grip material to its lists, means changing the rows too.
        EXPECT_EQ(logs.Lines()[0].text, r.line);
    }
    // Reads the real looks file, where a skipped entry would lower the count.
    EXPECT_GE(SaberArt::Looks().size(), 14u) << "the shipped file reads whole";
}
