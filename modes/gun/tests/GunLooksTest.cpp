/*
 * Checks the gun looks from both ends: the shipped set has to yield a registered template and a
 * distinct drawing for each look, and faulty JSON entries have to become exact log lines without
 * costing the good entry beside them. The first test registers the templates before looking them
 * up by name. The second feeds small in-memory catalogues to the reader and compares the looks it
 * returns with the lines captured from the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/CatalogueReader.h"
#include "engine/core/Prefab.h"
#include "modes/gun/GunLooks.h"
#include "modes/gun/GunTemplates.h"

using namespace propbox;

// The expected count is fixed, so adding or removing a look means changing it here too. Two looks
// with the same SVG text make the set's insert return false, which fails under the later look's
// key.
TEST(GunLooks, TheShippedLooksGiveEveryWeaponTemplateAndPicture) {
    const auto& looks = GunLooks::All();
    ASSERT_EQ(looks.size(), 97u);
    GunTemplates::RegisterAll();
    std::set<std::string> drawings;
    for (const WeaponLook& w : looks) {
        SCOPED_TRACE(w.look.key);
        EXPECT_TRUE(engine::Prefabs::Find(GunTemplates::WeaponTemplateName(w)));
        EXPECT_TRUE(GunArt::Picture(w.look.key, false));
        EXPECT_TRUE(drawings.insert(GunArt::GunSvg(w.look, false)).second) << "every look is a picture of its own";
    }
    const WeaponLook* walnut = GunLooks::Find("M1_J_DARKWOOD");
    const WeaponLook* base = GunLooks::Find("M1_J");
    ASSERT_TRUE(walnut && base);
    // The finish shares its base's width but not its stock material; reading the base as well
    // shows that the override stays with the finish.
    EXPECT_EQ(walnut->weapon, WeaponKind::Gun);
    EXPECT_EQ(walnut->look.w, base->look.w) << "a finish starts as a copy of its look";
    EXPECT_EQ(walnut->look.stockMat, Mat::DarkWood);
    EXPECT_EQ(base->look.stockMat, Mat::Wood);
    EXPECT_EQ(GunTemplates::WeaponTemplateName(*GunLooks::Find("COACHGUN")), "ShortGun_COACHGUN");
    EXPECT_EQ(GunLooks::Find("RAYGUN"), nullptr);
}

TEST(GunLooks, ABadLookIsReportedWithItsKeyAndSkipped) {
    // A null line marks an entry that must be accepted with nothing logged.
    struct Row { const char* entry; const char* line; };
    const Row rows[] = {
        {R"({"key": "X", "weapon": "Railgun", "build": "Rifle"})",
         R"(looks.json: entry 1 ("X"), key "weapon": expected one of Gun, Flame, Lazer, ShortGun, Bomb, Rocket, SmokeBomb, got "Railgun"; the entry is skipped)"},
        {R"({"key": "X", "weapon": "Gun"})", R"(looks.json: entry 1 ("X"), key "build": expected a build, got nothing; the entry is skipped)"},
        {R"({"key": "X", "from": "NOPE"})",
         R"(looks.json: entry 1 ("X"), key "from": expected the key of an earlier look, got "NOPE"; the entry is skipped)"},
        {R"({"key": "A", "weapon": "Gun", "build": "Rifle"})",
         R"(looks.json: entry 1 ("A"), key "key": expected a key no earlier look has, got "A"; the entry is skipped)"},
        {R"({"key": "X", "weapon": "Gun", "build": "Rifle", "boreY": 1e300})",
         R"(looks.json: entry 1 ("X"), key "boreY": expected a number from -4096 to 4096, got 1e+300; the entry is skipped)"},
        {R"({"key": "X", "weapon": "Gun", "build": "Rifle", "w": 0})",
         R"(looks.json: entry 1 ("X"), key "w": expected a whole number from 16 to 2048, got 0; the entry is skipped)"},
        {R"({"key": "X", "from": "A", "gripMat": "Plaid"})",
         R"(looks.json: entry 1 ("X"), key "gripMat": expected one of Steel, Dark, Polymer, Wood, DarkWood, Tan, Olive, Gold, Chrome, Arctic, Crimson, Brass, Glow, Cobalt, Rose, Copper, Ivory, Plasma, Sage, got "Plaid"; the entry is skipped)"},
        {R"({"key": "X", "from": "A", "skin": "Paisley"})",
         R"(looks.json: entry 1 ("X"), key "skin": expected one of None, Camo, Tiger, Digital, Engraved, Flames, Stripes, got "Paisley"; the entry is skipped)"},
        {R"({"key": "X", "from": "A", "gripMat": "Gold", "barrelEnd": 123})", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        // Look A always comes first, as entry 0, so the row under test is entry 1 in each message
        // and can refer to A or clash with its key.
        CatalogueReader file(nlohmann::json::parse(std::string(R"({"looks": [{"key": "A", "weapon": "Rocket", "build": "Tube", "w": 500}, )") +
                                                   r.entry + "]}"),
                             "looks.json");
        // Capturing has to start before the read, or the reader's lines would be missed.
        engine::LogCapture logs;
        std::vector<WeaponLook> looks = GunLooks::Read(file);
        // The accepted entry gives no weapon, build or width: Rocket and 500 come from A, while
        // gripMat and barrelEnd are its own.
        if (!r.line) {
            ASSERT_EQ(looks.size(), 2u);
            EXPECT_EQ(looks[1].weapon, WeaponKind::Rocket);
            EXPECT_EQ(looks[1].look.w, 500);
            EXPECT_EQ(looks[1].look.gripMat, Mat::Gold);
            EXPECT_EQ(looks[1].look.barrelEnd, 123);
            EXPECT_TRUE(logs.Lines().empty());
            continue;
        }
        EXPECT_EQ(looks.size(), 1u);
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].text, r.line);
    }
}
