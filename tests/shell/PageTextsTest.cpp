// Every word the pages show follows the selected language: a label with letters either carries
// a LocalizedText whose key the English table holds, or shows data that is a name of its own
// (a gun's name, a language named in that language, a bullet count). Walked over every label of
// the built scenes, hidden pages included, after a switch to German; a page first shown after
// the switch shows it too.
#include <algorithm>
#include <cctype>
#include <set>

#include "engine/devices/Localization.h"
#include "engine/ui/Text.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "scenes/Scenes.h"
#include "tests/services/ServicesWorld.h"
#include "ui/LocalizedText.h"

using namespace propbox;

namespace {

class PageTexts : public services_test::ServicesWorld {
protected:
    int LocaleIndex(const std::string& code) {
        const auto& locales = engine::Localization::Locales();
        for (size_t i = 0; i < locales.size(); ++i)
            if (locales[i].code == code) return int(i);
        return -1;
    }
    static std::string PathOf(const engine::SceneObject& o) {
        std::string path = o.Name();
        for (const engine::Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
            path = p->GetSceneObject().Name() + "/" + path;
        return path;
    }

    // Checks every label of the active scene; `names` are the objects whose text is data.
    void CheckEveryLabel(const std::set<std::string>& names) {
        const engine::Locale& english = engine::Localization::Locales()[0];
        int bound = 0;
        for (engine::SceneObject* root : E().ActiveScene()->Roots()) {
            std::vector<engine::Text*> labels;
            root->GetComponentsInChildren<engine::Text>(labels, true);
            for (engine::Text* t : labels) {
                const engine::SceneObject& o = t->GetSceneObject();
                if (const auto* l = o.GetComponent<LocalizedText>(); l && !l->key.empty()) {
                    ++bound;
                    EXPECT_TRUE(english.strings.count(l->key)) << PathOf(o) << " uses the unknown key " << l->key;
                    // A page never shown yet takes its text when it first wakes.
                    if (o.ActiveInHierarchy()) {
                        EXPECT_EQ(t->text, LocalizedText::Get(l->key, l->args)) << PathOf(o) << " missed the switch";
                    }
                    continue;
                }
                const bool letters = std::any_of(t->text.begin(), t->text.end(),
                                                 [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
                EXPECT_TRUE(!letters || names.count(o.Name())) << PathOf(o) << " shows the fixed text \"" << t->text << '"';
            }
        }
        EXPECT_GT(bound, 10);
    }
};

}  // namespace

TEST_F(PageTexts, TheMainScenePagesFollowTheLanguage) {
    BootMainScene();
    // Open the gun list and a gun so their names and magazine texts are filled.
    ASSERT_TRUE(Tap("ScreenLanguage/btnNext"));
    RunSeconds(1);
    ASSERT_TRUE(Tap("ScreenSelectMode/btnRealGun")) << lastScriptError;
    RunSeconds(1);
    ASSERT_TRUE(Tap("GunItem[1]")) << lastScriptError;
    RunSeconds(1);
    ASSERT_TRUE(Visible("ScreenInGameGun/txtGunName"));
    engine::Localization::Select(LocaleIndex("de"));
    RunFrames(1);
    CheckEveryLabel({"textLanguage", "tmpName", "txtGunName", "tmpCout"});
}

TEST_F(PageTexts, TheMinesweeperPagesFollowTheLanguage) {
    RegisterScenes();
    E().LoadSceneNow(propbox::kMinesweeperScene);
    RunFrames(3);
    engine::Localization::Select(LocaleIndex("de"));
    RunFrames(1);
    CheckEveryLabel({});
    engine::SceneObject* hint = nullptr;
    for (engine::SceneObject* root : E().ActiveScene()->Roots())
        if (engine::Transform* t = root->GetTransform().Find("GetHintPopup/Panel/Title")) hint = &t->GetSceneObject();
    ASSERT_NE(hint, nullptr);
    hint->GetTransform().Parent()->Parent()->GetSceneObject().SetActive(true);
    EXPECT_EQ(hint->GetComponent<engine::Text>()->text, engine::Localization::Locales()[size_t(LocaleIndex("de"))].strings.at("mine_need_hint"));
    // The mode list is filled by code: name, best time and size line are German too.
    auto items = E().FindObjectsOfType<LocalizedText>(true);
    const bool german = std::any_of(items.begin(), items.end(), [](LocalizedText* l) {
        auto* t = l->GetSceneObject().GetComponent<engine::Text>();
        return l->key == "mine_grid" && t->text.find("Feld") != std::string::npos;
    });
    EXPECT_TRUE(german);
}

TEST_F(PageTexts, ABombOpenedInGermanIsTitledAsTheCatalogueNamesIt) {
    BootMainScene();
    ASSERT_TRUE(Tap("ScreenLanguage/btnNext"));
    RunSeconds(1);
    engine::Localization::Select(LocaleIndex("de"));
    RunFrames(1);
    ASSERT_TRUE(Tap("ScreenSelectMode/btnTimeBomb")) << lastScriptError;
    RunSeconds(1);
    const std::string german = engine::Localization::Locales()[size_t(LocaleIndex("de"))].strings.at("bomb_name_0");
    auto textAt = [&](const std::string& path) {
        engine::SceneObject* o = Find(path);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    };
    ASSERT_EQ(textAt("ScreenBombCollection/ChoseBombs[0]/txtName"), german);
    ASSERT_TRUE(Tap("ScreenBombCollection/ChoseBombs[0]")) << lastScriptError;
    RunSeconds(1);
    EXPECT_EQ(textAt("ScreenBombDetail/TopBar/Title"), german);
}
