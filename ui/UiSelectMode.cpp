/*
 * Builds the bar of mode tabs and lets a click load another mode's scene. Build makes the tabs
 * from the registry and stores their parts and scene names in the fields of the matching mode.
 * Awake highlights the current scene's tab, subscribes the clicks and hides tabs whose scene is
 * absent. Each click handler goes through Press, which moves the highlight, updates a notice value
 * in the preferences and loads the scene; Show reads those values back to set the dots.
 */
#include "ui/UiSelectMode.h"

#include <cctype>

#include "audio/AudioManager.h"
#include "core/ModeModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"

namespace propbox {

namespace {
// Carries the parts of a new tab from BuildTab to Build, which stores them in the bar's fields.
// The dot stays null for a tab built without one.
struct Tab {
    engine::Button* button;
    engine::Image* icon;
    engine::Image* background;
    engine::SceneObject* dot;
};

Tab BuildTab(engine::Transform& bar, const ModeTabEntry& entry, std::string name, bool withDot) {
    using engine::Vector2;
    // The name is a copy, so the registry's key keeps its case; it must not be empty. The object
    // names follow from it: gun gives btnGun, imgbtnGun, imgGunIcon and notiGun. The cast is there
    // because toupper doesn't accept negative values other than EOF.
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    engine::SceneObject& o = UiKit::Element(bar, "btn" + name, {0, 0}, {0, 0}, {0, 0}, {200, 180});
    // Equal flexible widths let the row share its spare width evenly between the tabs.
    o.AddComponent<engine::LayoutElement>().flexibleWidth = 1;
    // The clear fill still gives the button an image that catches clicks over the whole tab. The
    // empty key skips the button's own caption, as the tab places one under its icon.
    engine::Button& b = UiKit::AddButton(o, engine::Color{0, 0, 0, 0}, "", 32);
    Tab tab{&b, nullptr, nullptr, nullptr};
    engine::SceneObject& bg = UiKit::Element(o.GetTransform(), "imgbtn" + name, {0.5f, 0}, {0.5f, 0}, {0, 8}, {120, 10},
                                             {0.5f, 0});
    tab.background = &UiKit::Panel(bg, UiSelectMode::kDefaultColor, 5);
    // Panel makes images that catch the pointer. This one is decoration, so the click is left to
    // the button behind it.
    tab.background->raycastTarget = false;
    engine::SceneObject& ic = UiKit::Centered(o.GetTransform(), "img" + name + "Icon", {0, 24}, {100, 100});
    // An entry may have no icon function; its image then gets no sprite.
    tab.icon = &UiKit::Picture(ic, entry.icon ? entry.icon(100) : nullptr);
    engine::SceneObject& caption = UiKit::Centered(o.GetTransform(), "Caption", {0, -56}, {200, 44});
    UiKit::Caption(caption, entry.captionKey, 28, false, Palette::SecondaryText());
    if (withDot) {
        engine::SceneObject& dot = UiKit::Centered(o.GetTransform(), "noti" + name, {52, 64}, {30, 30});
        // A radius of 15 on a square of 30 makes a circle. It starts hidden, and Show turns it on
        // from the preferences.
        UiKit::Panel(dot, Palette::Red(), 15).raycastTarget = false;
        dot.SetActive(false);
        tab.dot = &dot;
    }
    return tab;
}
}  // namespace

UiSelectMode& UiSelectMode::Build(engine::Transform& parent, float bottom) {
    // Anchored along the parent's bottom edge and 96 units narrower than it, which leaves 48 at
    // either side; the bar's lower edge sits `bottom` units up.
    engine::SceneObject& root =
        UiKit::Element(parent, "UiSelectMode", {0, 0}, {1, 0}, {0, bottom}, {-96, 180}, {0.5f, 0});
    auto& canvas = root.AddComponent<engine::Canvas>();
    UiKit::Panel(root, Palette::Panel());
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = true;
    row.childForceExpandHeight = true;
    auto& bar = root.AddComponent<UiSelectMode>();
    bar.canvas = &canvas;
    for (const ModeTabEntry* entry : ModeRegistry::Get().TabEntries()) {
        const std::string& t = entry->tab;
        // The bottle tab has no dot of its own: it clears the gun's.
        Tab tab = BuildTab(root.GetTransform(), *entry, t, t != "bottle");
        // The tab's name picks the fields to fill, so a new mode needs a branch here as well as
        // its own fields and click handler. The scene name stored here is the one Awake,
        // RefreshTabs and Press work with.
        if (t == "gun") {
            bar.gunMode = entry->scene;
            bar.btnGun = tab.button, bar.imgGunIcon = tab.icon, bar.imgbtnGun = tab.background, bar.notiGun = tab.dot;
        } else if (t == "bomb") {
            bar.bombMode = entry->scene;
            bar.btnBomb = tab.button, bar.imgBombIcon = tab.icon, bar.imgbtnBomb = tab.background, bar.notiBomb = tab.dot;
        } else if (t == "mine") {
            bar.mineMode = entry->scene;
            bar.btnMine = tab.button, bar.imgMineIcon = tab.icon, bar.imgbtnMine = tab.background, bar.notiMine = tab.dot;
        } else if (t == "bottle") {
            bar.bottleMode = entry->scene;
            bar.btnBottle = tab.button, bar.imgBottleIcon = tab.icon, bar.imgbtnBottle = tab.background;
        } else {
            engine::Log::Error("The tab bar has no tab {0}", t);
            // An unknown tab has no field to hold it and would get no click handler, so the object
            // just built is removed again.
            engine::Destroy(tab.button->GetSceneObject());
        }
    }
    return bar;
}

void UiSelectMode::Awake() {
    btnDefaultColor = kDefaultColor;
    // The tab of the scene the bar lives in is the selected one (the gun tab in the main scene).
    const engine::Scene* scene = GetSceneObject().GetScene();
    // With no scene to ask, the gun tab counts as the current one. The last branch below also
    // takes a scene that belongs to no tab.
    const std::string here = scene ? scene->Name() : gunMode;
    // Its tab does nothing: the scene is already shown.
    if (here == bombMode) Highlight(btnBomb.Get(), imgBombIcon.Get(), imgbtnBomb.Get());
    else if (here == mineMode) Highlight(btnMine.Get(), imgMineIcon.Get(), imgbtnMine.Get());
    else if (here == bottleMode) Highlight(btnBottle.Get(), imgBottleIcon.Get(), imgbtnBottle.Get());
    else Highlight(btnGun.Get(), imgGunIcon.Get(), imgbtnGun.Get());
    // Keeps a repeated Awake from adding the handlers again, which would run Press twice for one
    // click.
    if (!subscribed_) {
        subscribed_ = true;
        if (btnGun) btnGun->onClick.AddListener([this] { OnBtnGunClick(); });
        if (btnBomb) btnBomb->onClick.AddListener([this] { OnBtnBombClick(); });
        if (btnMine) btnMine->onClick.AddListener([this] { OnBtnMineClick(); });
        if (btnBottle) btnBottle->onClick.AddListener([this] { OnBtnBottleClick(); });
    }
    RefreshTabs();
}

void UiSelectMode::RefreshTabs() {
    engine::Engine& e = GetSceneObject().GetEngine();
    auto place = [&](engine::Button* b, const std::string& scene) {
        // A tab whose scene the engine doesn't have is switched off, so a mode that can't be
        // loaded isn't offered.
        if (b) b->GetSceneObject().SetActive(e.HasScene(scene));
    };
    place(btnGun.Get(), gunMode);
    place(btnBomb.Get(), bombMode);
    place(btnMine.Get(), mineMode);
    place(btnBottle.Get(), bottleMode);
}

void UiSelectMode::Show(bool isShow) {
    engine::Canvas* c = canvas.Get();
    if (!c) {
        engine::Log::Error("UiSelectMode has no canvas");
        return;
    }
    c->SetEnabled(isShow);
    c->GetSceneObject().SetActive(isShow);
    // Hiding ends here; the tabs and dots are brought up to date on the next show.
    if (!isShow) return;
    RefreshTabs();
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    // Only the value 1 lights a dot. Press turns a 1 into 2, so the dot stays off once the mode
    // has been opened, and a missing key reads as 0, which is off too.
    if (engine::SceneObject* d = notiGun.Get()) d->SetActive(prefs.GetInt("noti_gun", 0) == 1);
    if (engine::SceneObject* d = notiBomb.Get()) d->SetActive(prefs.GetInt("noti_bomb", 0) == 1);
    if (engine::SceneObject* d = notiMine.Get()) d->SetActive(prefs.GetInt("noti_mine", 0) == 1);
}

void UiSelectMode::ResetTabs() {
    // Undoes Highlight on all four tabs, since the one selected before isn't recorded. The
    // background colour comes from btnDefaultColor, which Awake sets.
    for (engine::Button* b : {btnGun.Get(), btnBomb.Get(), btnMine.Get(), btnBottle.Get()})
        if (b) b->interactable = true;
    for (engine::Image* i : {imgGunIcon.Get(), imgBombIcon.Get(), imgMineIcon.Get(), imgBottleIcon.Get()})
        if (i) i->color = kIcon;
    for (engine::Image* i : {imgbtnGun.Get(), imgbtnBomb.Get(), imgbtnMine.Get(), imgbtnBottle.Get()})
        if (i) i->color = btnDefaultColor;
}

void UiSelectMode::Press(engine::Button* button, engine::Image* icon, engine::Image* background,
                         const std::string& scene, const char* key) {
    engine::Engine& e = GetSceneObject().GetEngine();
    // Checked before anything changes, so pressing the current scene's tab makes no sound and
    // leaves the highlight and preferences alone.
    if (e.ActiveScene() && e.ActiveScene()->Name() == scene) return;   // already here
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
    // Reset comes before Highlight; in the other order the new tab would lose its highlight at
    // once.
    ResetTabs();
    Highlight(button, icon, background);
    auto& prefs = e.Prefs();
    // A pending 1 becomes 2 and other values stay, so a mode without a notice keeps its 0.
    if (prefs.GetInt(key, 0) == 1) prefs.SetInt(key, 2);
    if (!e.HasScene(scene)) {
        engine::Log::Error("There is no scene {0}", scene);
        return;
    }
    e.LoadScene(scene);
}

void UiSelectMode::Highlight(engine::Button* button, engine::Image* icon, engine::Image* background) {
    if (icon) icon->color = kSelectedIcon;
    if (background) background->color = kSelectedBackground;
    // The selected tab takes no clicks until ResetTabs enables it again.
    if (button) button->interactable = false;
}

// The last argument must be the preference key that Show reads for this tab's dot, or the dot
// would come back after a visit.
void UiSelectMode::OnBtnGunClick() { Press(btnGun.Get(), imgGunIcon.Get(), imgbtnGun.Get(), gunMode, "noti_gun"); }
void UiSelectMode::OnBtnBombClick() { Press(btnBomb.Get(), imgBombIcon.Get(), imgbtnBomb.Get(), bombMode, "noti_bomb"); }
void UiSelectMode::OnBtnMineClick() { Press(btnMine.Get(), imgMineIcon.Get(), imgbtnMine.Get(), mineMode, "noti_mine"); }
void UiSelectMode::OnBtnBottleClick() {
    Press(btnBottle.Get(), imgBottleIcon.Get(), imgbtnBottle.Get(), bottleMode, "noti_gun");
}

}  // namespace propbox
