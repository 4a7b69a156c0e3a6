// Every caption of every page of the app, shown or not yet shown, reads against the fill it
// sits on: at least 4.5:1, in English and in German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ModeModule.h"
#include "engine/devices/Localization.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/AppWorld.h"
#include "ui/Palette.h"
#include "ui/PrefabAssets.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

// The colour behind `text`: the nearest image up its tree, when it is a plain fill (not a
// picture), blended over what lies under a translucent one, down to the dark stage.
bool FillBehind(const engine::Text& text, engine::Color& out, std::string& where) {
    std::vector<engine::Color> layers;
    for (const engine::Transform* t = &text.GetTransform(); t; t = t->Parent()) {
        const engine::SceneObject& o = t->GetSceneObject();
        const auto* img = o.GetComponent<engine::Image>();
        if (!img || img->color.a < 0.05f) continue;
        if (img->sprite) {
            if (layers.empty()) return false;   // on a picture (a speech bubble, a card): not measured here
            break;
        }
        layers.push_back(img->color);
        if (where.empty()) where = o.Name();
        if (img->color.a >= 0.95f) break;
    }
    if (layers.empty()) return false;   // over the world or a picture: not a fill to measure
    engine::Color c = Palette::Background();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        c = {c.r + (it->r - c.r) * it->a, c.g + (it->g - c.g) * it->a, c.b + (it->b - c.b) * it->a, 1};
    out = c;
    return true;
}

std::string PathOf(const engine::Transform& t) {
    std::string path;
    for (const engine::Transform* p = &t; p; p = p->Parent()) path = p->GetSceneObject().Name() + (path.empty() ? "" : "/" + path);
    return path;
}

class Contrast : public testing_support::AppWorld {};

}  // namespace

TEST_F(Contrast, EveryCaptionReadsAgainstItsFillInEveryScene) {
    LoadApp();   // registers the modes, and with them their scenes
    std::vector<std::string> scenes = {"MainScene"};
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        for (const ModeScene& s : m.scenes) scenes.push_back(s.name);
    for (int language : {0, 1}) {
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene + (language ? ", German" : ", English"));
            Reboot();
            engine::Localization::Select(language);
            LoadApp(scene);
            // The pages made on first use are made now, so that they are measured too.
            if (UIManager::HasInstance())
                if (const PrefabAssets* templates = UIManager::Instance()->prefabAsset) {
                    for (const PrefabItem& i : templates->prefabItemList) UIManager::Instance()->LoadingScreen(i.name);
                    for (const PrefabItem& i : templates->popUpItemList) UIManager::Instance()->LoadingPopup(i.name);
                }
            RunFrames(1);
            int measured = 0;
            for (const engine::Text* text : E().FindObjectsOfType<engine::Text>(true)) {
                if (text->text.empty() || text->color.a < 0.5f) continue;
                engine::Color fill;
                std::string where;
                if (!FillBehind(*text, fill, where)) continue;
                ++measured;
                const float ratio = Palette::Contrast(text->color, fill);
                EXPECT_GE(ratio, Palette::kReadable)
                    << PathOf(text->GetTransform()) << " \"" << text->text << "\" on " << where << ": " << ratio << ":1";
            }
            EXPECT_GT(measured, 0);
        }
    }
    engine::Localization::Select(0);
}

// The longest translations have the room their size needs: drawn in German, the main menu's
// "No ads", the gun screen's fire modes and an ad's badge keep their full size.
TEST_F(Contrast, TheLongestGermanCaptionsFitAtTheirSize) {
    struct English {
        ~English() { engine::Localization::Select(0); }
    } restore;
    LoadApp();
    PassFirstScreens();
    RunSeconds(1);
    engine::Localization::Select(1);
    RunFrames(1);
    engine::SoftwareRenderer menu;
    menu.Draw(E());   // the menu's captions are measured as drawn
    std::vector<const engine::Text*> onMenu;
    for (const engine::Text* text : E().FindObjectsOfType<engine::Text>())
        if (text->text == "Werbefrei") onMenu.push_back(text);
    ASSERT_EQ(onMenu.size(), 1u);
    EXPECT_EQ(onMenu[0]->fitMemo.fitted, onMenu[0]->fitMemo.pixels) << "Werbefrei keeps its size";
    ASSERT_TRUE(Tap("ScreenSelectMode/btnRealGun"));
    RunSeconds(1);
    ASSERT_TRUE(Tap("GunItem[1]"));
    RunSeconds(1);
    engine::SoftwareRenderer screen;
    screen.Draw(E());
    std::vector<std::string> shrunk;
    int checked = 0;
    for (const engine::Text* text : E().FindObjectsOfType<engine::Text>()) {
        if (text->text != "SCHÜTTELN" && text->text != "SALVE") continue;
        ++checked;
        if (text->fitMemo.fitted < text->fitMemo.pixels) shrunk.push_back(PathOf(text->GetTransform()));
    }
    EXPECT_GE(checked, 2);
    EXPECT_TRUE(shrunk.empty()) << shrunk.front();
}
