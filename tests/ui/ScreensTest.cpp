/*
 * Builds a small user interface by hand, two screens, a popup, the managers they need and a back
 * key router, and checks how UIManager picks the first page, shows, hides and reports pages, and
 * where the back key goes. Launch creates all objects in one batch but runs no frame; the first
 * frame after it completes the start-up, so preferences and templates must be set before. Presses
 * of the back controls are collected by page name, which lets a test see both the receiver and the
 * order.
 */
#include "audio/PoolManager.h"
#include "data/DataManager.h"
#include "tests/support/TestWorld.h"
#include "ui/BackKey.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {
// An empty page: what counts is its type name, under which UIManager registers it whatever its
// object is called. Including a header that declares a propbox class of the same name would make
// the name ambiguous in this file.
class ScreenSelectMode : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenSelectMode)
};
class ScreenLanguage : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenLanguage)
};
// Launch never places this one in the scene; it can only come from the prefab list.
class ScreenFromTemplate : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenFromTemplate)
};
class PopupSetting : public PopupBase {
    PROPBOX_TYPE_NAME(PopupSetting)
};

// The page pointers are null until Launch and belong to the engine, so they end with it.
class Screens : public testing_support::TestWorld {
protected:
    // `name` is only the object's name; the screen is found by the name of T.
    template <class T> T& MakeScreen(const char* name) {
        engine::SceneObject& o = E().CreateUIObject(name);
        auto& s = o.AddComponent<T>();
        s.cvGroup = &o.AddComponent<engine::CanvasGroup>();
        s.backButton = &BackButton(o);
        return s;
    }
    // A back control on `page` that counts its presses by the page's name.
    engine::Button& BackButton(engine::SceneObject& page) {
        engine::SceneObject& b = E().CreateUIObject("btnBack", &page.GetTransform());
        auto& button = b.AddComponent<engine::Button>();
        // The name is copied into the listener, which therefore does not depend on `page` later.
        button.onClick.AddListener([this, name = page.Name()] { pressed.push_back(name); });
        return button;
    }
    // With `duplicate`, a second ScreenSelectMode on the object "Again" is listed last, after the
    // one that has to win.
    UIManager& Launch(bool duplicate = false) {
        // The batch lets the components be wired to each other before start-up goes over them.
        E().BeginBatch();
        engine::SceneObject& data = E().CreateObject("DataManager");
        data.AddComponent<DataManager>().assetsList = {&prefabs};
        engine::SceneObject& pools = E().CreateObject("PoolManager");
        pools.AddComponent<PoolManager>().poolDestroy = &E().CreateObject("PoolDestroy").AddComponent<engine::Pool>();
        E().CreateObject("EventSystem").AddComponent<BackKeyRouter>();
        engine::SceneObject& o = E().CreateUIObject("UIManager");
        auto& ui = o.AddComponent<UIManager>();
        select = &MakeScreen<ScreenSelectMode>("ScreenSelectMode");
        language = &MakeScreen<ScreenLanguage>("ScreenLanguage");
        ui.arrScreens = {select, language};
        if (duplicate) ui.arrScreens.push_back(&MakeScreen<ScreenSelectMode>("Again"));
        engine::SceneObject& po = E().CreateUIObject("PopupSetting");
        popup = &po.AddComponent<PopupSetting>();
        popup->canvasGroup = &po.AddComponent<engine::CanvasGroup>();
        popup->backButton = &BackButton(po);
        ui.arrPopups = {popup};
        E().EndBatch();
        return ui;
    }
    // Launch hands out its address, so a test that wants templates fills it beforehand; otherwise
    // it stays empty.
    PrefabAssets prefabs;
    ScreenSelectMode* select = nullptr;
    ScreenLanguage* language = nullptr;
    PopupSetting* popup = nullptr;
    std::vector<std::string> pressed;   // the pages whose back control was pressed, in order
};
}  // namespace

TEST_F(Screens, AFreshInstallWritesTutorialsAndOpensTheLanguageScreen) {
    Launch();
    RunFrames(1);
    // GetInt alone could give 0 for a missing key, so the key's presence is checked separately.
    EXPECT_TRUE(E().Prefs().HasKey("Tutorials"));
    EXPECT_EQ(E().Prefs().GetInt("Tutorials"), 0);
    EXPECT_TRUE(language->isShowing);
    EXPECT_EQ(language->cvGroup->alpha, 1.0f);
    EXPECT_FALSE(select->isShowing);
    EXPECT_EQ(select->cvGroup->alpha, 0.0f) << "registration hides every page";
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
}

TEST_F(Screens, AStoredTutorialsValueOfOneOpensTheMainMenu) {
    E().Prefs().SetInt("Tutorials", 1);
    Launch();
    RunFrames(1);
    EXPECT_TRUE(select->isShowing);
    EXPECT_FALSE(language->isShowing);
}

TEST_F(Screens, ADuplicateScreenNameIsReportedAndTheFirstWins) {
    // Must exist before Launch, because the duplicate is reported while the pages are registered.
    engine::LogCapture logs;
    UIManager& ui = Launch(true);
    RunFrames(1);
    EXPECT_EQ(logs.Count("Invalid screen name ScreenSelectMode of gameObject Again"), 1);
    EXPECT_EQ(ui.GetScreen<ScreenSelectMode>(), select);
}

TEST_F(Screens, ShowingNeverHidesAnotherAndShowingTwiceRestartsAtFullAlpha) {
    UIManager& ui = Launch();
    RunFrames(1);
    ui.ShowScreen<ScreenSelectMode>();
    EXPECT_TRUE(language->isShowing && select->isShowing);
    // Imitates a fade caught halfway; showing a page that is already showing has to bring it back
    // to 1.
    select->cvGroup->alpha = 0.3f;
    ui.ShowScreen<ScreenSelectMode>();
    EXPECT_EQ(select->cvGroup->alpha, 1.0f);
    EXPECT_EQ(ui.HideScreen<ScreenSelectMode>(), select);
    EXPECT_FALSE(select->isShowing);
}

TEST_F(Screens, TemplateScreensAreCreatedHiddenOnceAndShownLater) {
    static const engine::Prefab& tpl = engine::Prefabs::Register("ScreenFromTemplate", [](engine::SceneObject& root) {
        auto& s = root.AddComponent<ScreenFromTemplate>();
        s.cvGroup = &root.AddComponent<engine::CanvasGroup>();
    }, true);
    // Start-up creates the screen from this list, which is why GetScreen finds it before anything
    // has shown it. ShowScreen later returns that same object and makes no second copy.
    prefabs.prefabItemList = {{&tpl, "ScreenFromTemplate"}};
    UIManager& ui = Launch();
    RunFrames(1);
    auto* s = ui.GetScreen<ScreenFromTemplate>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isShowing);
    EXPECT_EQ(s->GetTransform().Parent(), &ui.GetTransform());
    EXPECT_EQ(ui.ShowScreen<ScreenFromTemplate>(), s);
    EXPECT_TRUE(s->isShowing);
}

TEST_F(Screens, UnknownPagesAreReportedAndGiveNothing) {
    UIManager& ui = Launch();
    RunFrames(1);
    // Opened after start-up, so the counts cover only the calls below. One failed ShowScreen
    // leaves two messages, one from the attempt to load the page and one from the show itself.
    engine::LogCapture logs;
    EXPECT_EQ(ui.ShowScreen("ScreenNowhere"), nullptr);
    EXPECT_EQ(logs.Count("Invalid screen loading ScreenNowhere"), 1);
    EXPECT_EQ(logs.Count("Invalid screen ScreenNowhere"), 1);
    EXPECT_EQ(ui.ShowPopup("PopupNowhere"), nullptr);
    EXPECT_TRUE(logs.Contains("Invalid popup loading"));
    EXPECT_EQ(ui.HidePopup("PopupNowhere"), nullptr);
}

TEST_F(Screens, TheBackKeyPressesTheBackControlOfTheShownPopupElseOfTheShownScreen) {
    UIManager& ui = Launch();
    RunFrames(1);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"ScreenLanguage"})) << "the shown screen only";
    RunFrames(2);
    EXPECT_EQ(pressed.size(), 1u) << "only the frame the key went down";

    ui.ShowPopup("PopupSetting");
    Back();
    EXPECT_EQ(pressed.back(), "PopupSetting") << "a popup answers before the screen under it";
    EXPECT_EQ(pressed.size(), 2u);

    // The popup still counts as shown, so the key stops there and does not fall through to the
    // language screen, whose control is still on: the count stays at 2.
    popup->backButton->interactable = false;
    Back();
    EXPECT_EQ(pressed.size(), 2u) << "a shown popup whose close control is off swallows the key";
    ui.HidePopup("PopupSetting");
    // The screen's back control is still on, so only its being hidden keeps the next key press
    // from reaching it.
    ui.HideScreen("ScreenLanguage");
    Back();
    EXPECT_EQ(pressed.size(), 2u) << "no shown page: nothing happens";
}
