/*
 * Checks the gun catalogue, the loader that reads one from JSON, and the unlock records seeded
 * from it. The catalogue tests walk the entries and gather kinds, ids, clips and pictures in sets,
 * so that a repeat or a gap shows. The record tests go through Boot, which fills the saved
 * records, then change them through DataManager's objects; Reboot followed by Boot reads them back
 * from disk. Objects fetched from DataManager belong to one boot and are fetched again after the
 * next.
 */
#include <fstream>
#include <map>
#include <set>

#include "data/DataManager.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/DataSetup.h"
#include "modes/gun/DataUser.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/GunTemplates.h"
#include "modes/gun/tests/GunWorld.h"

using namespace propbox;
using gun_tests::GunWorld;

namespace {

// Gives the TypeName a kind's weapon component must report. A kind without a case is expected to
// be a plain "Gun", so a new kind with a weapon class of its own needs a case here.
const char* ExpectedClass(GunType t) {
    switch (t) {
    case GunType::NOT_A_FLAMETHROWER: return "Flame";
    case GunType::LAZER: return "Lazer";
    case GunType::COACHGUN: return "ShortGun";
    case GunType::GRENADE_F_1:
    case GunType::BOMB: return "Bomb";
    case GunType::BAZOOKA:
    case GunType::M32: return "Rocket";
    case GunType::M84_STAN_GRENADE: return "SmokeBomb";
    default: return "Gun";
    }
}

}  // namespace

TEST_F(GunWorld, TheCatalogueCoversEveryKindWithTheWeaponClassThatFitsIt) {
    const GunAsset& guns = propbox::GunCatalogue();
    ASSERT_EQ(guns.dataList.size(), DataSetup::arrayMaxBullet.size()) << "an entry for every row of the designer's tables";
    std::map<GunType, int> kinds;
    std::set<GunRarity> rarities;
    // Holds kinds, not entries: two unlocked variants of one kind count once towards the bounds of
    // 4 to 6 below.
    std::set<GunType> unlocked;
    // The sets hold addresses, so a repeat means two entries share the same clip object; equal
    // sound data in two separate objects would not be noticed.
    std::set<const engine::AudioClip*> shots, reloads;
    std::set<const engine::SpriteData*> pictures;
    std::set<int> ids;
    std::set<std::string> names;
    for (const GunData& d : guns.dataList) {
        SCOPED_TRACE(d.gunName);
        ++kinds[d.gunType];
        rarities.insert(d.rarity);
        if (d.IsUnLock) unlocked.insert(d.gunType);
        EXPECT_TRUE(ids.insert(d.id).second) << "ids are unique";
        EXPECT_TRUE(names.insert(d.gunName).second) << "names are unique";
        // ASSERT rather than EXPECT, because the template is dereferenced further down to make a
        // copy of it.
        ASSERT_NE(d.gunPf, nullptr);
        ASSERT_TRUE(d.sprite && d.BulletSprite);
        EXPECT_TRUE(pictures.insert(d.sprite.get()).second) << "every gun has a picture of its own";
        // The Anaconda's items turn its picture round, so its catalogue pictures face the other way.
        EXPECT_EQ(d.sprite->name.ends_with("/mirrored"), d.gunType == GunType::COLT_ANACONDA);
        ASSERT_TRUE(d.gunSound.shootClip && d.gunSound.reloadClip);
        EXPECT_TRUE(shots.insert(d.gunSound.shootClip.get()).second) << "every gun has a shot of its own";
        EXPECT_TRUE(reloads.insert(d.gunSound.reloadClip.get()).second) << "and a reload of its own";
        EXPECT_GT(d.gunConfig.fireRate, 0.0f);
        // The class and the gunBody, objFire and objReload references are read from an instance,
        // so the check covers what a player's gun would get from Instantiate.
        engine::SceneObject& copy = E().Instantiate(*d.gunPf);
        Weapon* w = copy.GetComponent<Weapon>();
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->TypeName(), ExpectedClass(d.gunType));
        EXPECT_TRUE(w->gunBody && w->objFire && w->objReload);
    }
    // The map has one key for each kind met, so a kind without an entry leaves it short of
    // kGunTypeCount.
    EXPECT_EQ(kinds.size(), size_t(kGunTypeCount));
    for (auto [kind, entries] : kinds) EXPECT_GE(entries, 3) << GunTypeName(kind) << " comes in several variants";
    EXPECT_EQ(rarities.size(), 3u);
    EXPECT_GE(unlocked.size(), 4u);
    EXPECT_LE(unlocked.size(), 6u);
    for (GunRarity r : {GunRarity::Normal, GunRarity::Epic, GunRarity::Legend}) EXPECT_TRUE(guns.GetBoard(r));
    EXPECT_NE(guns.GetBoard(GunRarity::Epic), guns.GetBoard(GunRarity::Legend));

    // Magazine and burst sizes go by kind: a variant keeps its base's, unless a part of its own
    // (a drum magazine) changes them. A magazine the weapon cannot fire with would leave the
    // gun dead in the hand.
    std::map<GunType, const GunData*> bases;
    for (const GunData& d : guns.dataList) {
        // emplace inserts only when the kind is new. The first entry in catalogue order thus
        // becomes the base, and for later ones `at` points to that base: M1 J Walnut is held to
        // the first M1 J.
        auto [at, first] = bases.emplace(d.gunType, &d);
        // A negative magazine is allowed for LAZER alone; the loader takes -1 as its lowest value.
        if (d.gunConfig.maxBullet < 0) {
            EXPECT_EQ(d.gunType, GunType::LAZER) << d.gunName;
        }
        // A base has nothing to be compared with, and the exemption for drums goes by the name: a
        // variant with a different magazine needs "Drum" in its gunName to pass.
        if (first || d.gunName.find("Drum") != std::string::npos) continue;
        EXPECT_EQ(d.gunConfig.maxBullet, at->second->gunConfig.maxBullet) << d.gunName << " against " << at->second->gunName;
        EXPECT_EQ(d.gunConfig.burstBullet, at->second->gunConfig.burstBullet) << d.gunName;
    }
    // The designer's tool still writes its two tables over a catalogue, entry by entry.
    GunAsset copy = guns;
    // SetUp writes through gameAsset, so it gets the copy; the shared catalogue behind `guns` must
    // stay as it is for the other tests.
    DataSetup setup;
    setup.gameAsset = &copy;
    setup.SetUp();
    // Tables and entries are matched by place, not by id, so moving an entry in the catalogue
    // means moving its row in both tables.
    for (size_t k = 0; k < copy.dataList.size() && k < DataSetup::arrayMaxBullet.size(); ++k) {
        EXPECT_EQ(copy.dataList[k].gunConfig.maxBullet, DataSetup::arrayMaxBullet[k]) << k;
        EXPECT_EQ(copy.dataList[k].gunConfig.burstBullet, DataSetup::arrayMBrustBullet[k]) << k;
    }
    EXPECT_FALSE(propbox::GunBottleCatalogue().dataList.empty());
}

TEST(GunAssetLookups, FirstEntryOfAKindOrIdAndNoneForTheRest) {
    const GunAsset& guns = propbox::GunCatalogue();
    const GunData* python = guns.GetData(GunType::COLT_PYTHON);
    ASSERT_NE(python, nullptr);
    EXPECT_EQ(python->id, 14) << "the first of its two entries";
    EXPECT_EQ(guns.GetDataByID(18)->gunName, "Colt Python Chrome");
    EXPECT_EQ(guns.GetDataByID(999), nullptr);
    // A catalogue with a Python alone: a kind that is absent must give null, not the nearest
    // entry.
    GunAsset small;
    small.dataList.push_back(*python);
    EXPECT_EQ(small.GetData(GunType::AK_47), nullptr);
    // The casts make values that name no rarity; the lookup must answer them with an empty board.
    EXPECT_FALSE(guns.GetBoard(static_cast<GunRarity>(3)));
    EXPECT_FALSE(guns.GetBoard(static_cast<GunRarity>(-1)));
    EXPECT_FALSE(propbox::GunBottleCatalogue().GetBoard(static_cast<GunRarityBottle>(7)));
}

TEST_F(GunWorld, ABadCatalogueEntryIsReportedWithItsFileAndIndexAndSkipped) {
    // Entries name their template as text, so the templates have to be registered before Load can
    // find Gun_AK_47. This test does not call Boot.
    GunTemplates::RegisterAll();
    const std::string path = DataDir() + "/guns.json";
    // Entry 0 lacks only its sound. Each later one breaks one rule: kind, rarity, template,
    // picture, a fire rate of 0, text for a number, not an object, no id. The stream is a
    // temporary, so the file is flushed and closed before Load opens it.
    std::ofstream(path) << R"({"boards": {"normalRarity": "normal", "epicRarity": "epic", "legendRarity": "nope"},
      "dataList": [
        {"id": 1, "gunType": "AK_47", "rarity": "Normal", "gunName": "Good", "gunPf": "Gun_AK_47", "sprite": "AK_47",
         "BulletSprite": "rifle", "gunSound": {"shootClip": "Missing"}},
        {"id": 2, "gunType": "RAYGUN", "rarity": "Normal", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "AK_47"},
        {"id": 3, "gunType": "AK_47", "rarity": "Mythic", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "AK_47"},
        {"id": 4, "gunType": "AK_47", "rarity": "Epic", "gunName": "x", "gunPf": "NoSuchTemplate", "sprite": "AK_47"},
        {"id": 5, "gunType": "AK_47", "rarity": "Epic", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "NoArt"},
        {"id": 6, "gunType": "AK_47", "rarity": "Epic", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "AK_47",
         "gunConfig": {"fireRate": 0}},
        {"id": 7, "gunType": "AK_47", "rarity": "Epic", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "AK_47",
         "gunConfig": {"maxBullet": "lots"}},
        "not an entry",
        {"gunType": "AK_47", "rarity": "Epic", "gunName": "x", "gunPf": "Gun_AK_47", "sprite": "AK_47"}
      ]})";
    engine::LogCapture log;
    GunAsset asset = GunAsset::Load(path, engine::SoundSet{});
    ASSERT_EQ(asset.dataList.size(), 1u);
    EXPECT_EQ(asset.dataList[0].gunName, "Good");
    EXPECT_FALSE(asset.dataList[0].gunSound.shootClip) << "a missing sound keeps the entry, silent";
    // The index is the place in dataList counted from 0, not the id: the entry with id 2 is
    // reported as entry 1. That also works for the last two, which have no id to report.
    for (int index = 1; index <= 8; ++index)
        EXPECT_TRUE(log.Contains(path + ": entry " + std::to_string(index))) << index;
    EXPECT_EQ(log.Count(path + ": entry 6 (\"x\"), key \"gunConfig.maxBullet\": expected a whole number from -1 to "
                               "100000, got \"lots\"; the entry is skipped"), 1);
    // A bad board costs only that board; the other two and the good entry are still loaded.
    EXPECT_TRUE(log.Contains("boards.legendRarity"));
    EXPECT_TRUE(asset.normalRarity && asset.epicRarity && !asset.legendRarity);

    // Opening the path again truncates it, so the second Load sees only broken JSON. It must
    // return an empty catalogue and log the path.
    engine::LogCapture broken;
    std::ofstream(path) << "{ not json";
    EXPECT_TRUE(GunAsset::Load(path, engine::SoundSet{}).dataList.empty());
    EXPECT_TRUE(broken.Contains(path));
}

TEST_F(GunWorld, AFirstStartSeedsTheUnlockRecordsFromTheCatalogue) {
    engine::LogCapture log;
    Boot();
    auto* dm = DataManager::Instance();
    auto* user = dm->GetData<DataGunUser>();
    auto* older = dm->GetData<DataUser>();
    ASSERT_TRUE(user && older);
    std::vector<GunType> expected;
    std::vector<int32_t> ids;
    size_t locked = 0;
    for (const GunData& d : propbox::GunCatalogue().dataList) {
        // The comma keeps both pushes under the if. Both lists follow catalogue order, which the
        // comparisons below therefore check too, and a kind is pushed once for each of its
        // unlocked entries.
        if (d.IsUnLock) expected.push_back(d.gunType), ids.push_back(d.id);
        else ++locked;
    }
    EXPECT_EQ(user->DataSave().unLockIdList, ids);
    EXPECT_TRUE(user->DataSave().unLockList.empty()) << "kinds are only read from older records";
    EXPECT_EQ(user->GetLanguageId(), 0);
    EXPECT_EQ(older->DataSave().gunUnlockList, expected);
    EXPECT_EQ(older->DataSave().gunLockDataList.size(), locked);
    // The older record answers by kind, and one locked variant is enough to make its whole kind
    // count as locked.
    for (GunType kind : AllGunTypes()) {
        bool anyLocked = false;
        for (const GunData& d : propbox::GunCatalogue().dataList) anyLocked |= d.gunType == kind && !d.IsUnLock;
        EXPECT_EQ(older->IsUnlock(kind), !anyLocked) << GunTypeName(kind);
    }
    EXPECT_EQ(log.Count("New Data Gun"), 1);
    EXPECT_TRUE(E().Saves().Exists("DataGunUser") && E().Saves().Exists("DataUser"));
}

TEST_F(GunWorld, UnlockingAnEntryAlreadyUnlockedChangesNothingButStillSaves) {
    Boot();
    auto* dm = DataManager::Instance();
    auto* user = dm->GetData<DataGunUser>();
    const auto& guns = GunCatalogue().dataList;
    std::vector<int32_t> before = user->DataSave().unLockIdList;
    // A marker: if UnLockGun returned early without saving, the stored record would still hold the
    // old languageID.
    user->DataSave().languageID = 7;   // changed in memory only
    user->UnLockGun(guns[kAk]);
    EXPECT_EQ(user->DataSave().unLockIdList, before);
    auto stored = dm->TryLoadData<DataSaveGun>("DataGunUser");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->languageID, 7) << "the record was saved";
    EXPECT_EQ(stored->unLockIdList, before);

    user->UnLockGun(guns[kMinigun]);
    user->UnLockGun(guns[kMinigun]);
    const auto& ids = user->DataSave().unLockIdList;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), guns[kMinigun].id), 1);
    // `user` belongs to the boot that ends here, so the check after it asks DataManager for the
    // new object.
    Reboot();
    Boot();
    EXPECT_TRUE(DataManager::Instance()->GetData<DataGunUser>()->isUnLockGun(GunCatalogue().dataList[kMinigun]))
        << "kept across launches";
}

TEST_F(GunWorld, EachCatalogueEntryUnlocksOnItsOwnWhileOlderRecordsKeepTheirKinds) {
    Boot();
    const auto& guns = GunCatalogue().dataList;
    auto entryNamed = [&](const std::string& name) -> const GunData& {
        for (const GunData& d : guns)
            if (d.gunName == name) return d;
        // ASSERT cannot be used in a lambda that returns a value, so a missing name is recorded as
        // a failure and the first entry returned to keep the reference valid.
        ADD_FAILURE() << "no entry " << name;
        return guns.front();
    };
    const GunData& plain = entryNamed("M1 J");
    const GunData& walnut = entryNamed("M1 J Walnut");
    ASSERT_EQ(plain.gunType, walnut.gunType);
    auto* user = DataManager::Instance()->GetData<DataGunUser>();
    ASSERT_FALSE(user->isUnLockGun(plain));
    user->UnLockGun(plain);
    EXPECT_TRUE(user->isUnLockGun(plain));
    EXPECT_FALSE(user->isUnLockGun(walnut)) << "the other entry of the same kind stays locked";

    // A record from before entries unlocked one by one lists kinds (7 is M1_J): all their entries
    // stay open.
    Reboot();
    // Written between Reboot and Boot so that the boot reads it. It replaces the record saved
    // above, which held the plain M1 J's id, and has no id list at all.
    std::ofstream(DataDir() + "/DataGunUser.json") << R"({"languageID": 0, "unLockList": [7]})";
    Boot();
    user = DataManager::Instance()->GetData<DataGunUser>();
    // The pointer difference is the entry's place in the list, used to find the same entry in the
    // catalogue as it stands after the reboot.
    EXPECT_TRUE(user->isUnLockGun(GunCatalogue().dataList[size_t(&plain - guns.data())]));
    EXPECT_TRUE(user->isUnLockGun(GunCatalogue().dataList[size_t(&walnut - guns.data())]));
}
