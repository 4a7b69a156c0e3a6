/*
 * Builds a tab bar from the registered mode tabs and switches scenes when a tab is pressed. Build
 * makes the bar object, takes a row from TabRow and fills `tabs` through BuildTab; the listeners,
 * highlight and dots all work from that list. Awake marks the tab of the current scene and
 * connects the buttons once, so `tabs` has to be filled before it runs. A press moves the
 * highlight, updates the dot preference and then loads the scene.
 */
#include "ui/UiSelectMode.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/ModeModule.h"
#include "engine/core/Assert.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"

namespace propbox {

namespace {
// The name without its first three characters names the child objects: "btnGun" gives "Gun", then
// "imgbtnGun", "imgGunIcon" and "notiGun". A button name shorter than three characters makes
// substr throw.
UiSelectMode::Tab BuildTab(engine::Transform& bar, const ModeTabEntry& entry, float width, bool scrolls) {
    const std::string button = entry.ButtonName();
    const std::string name = button.substr(3);
    engine::SceneObject& o = UiKit::Element(bar, button, {0, 0}, {0, 0}, {0, 0}, {width, UiSelectMode::kHeight});
    auto& element = o.AddComponent<engine::LayoutElement>();
    element.flexibleWidth = 1;
    // Only a scrolling row needs the minimum, which keeps its tabs from being squeezed; tabs that
    // share the bar get their width from the row's expansion.
    if (scrolls) element.minWidth = width;
    engine::Button& b = UiKit::AddButton(o, engine::Color{0, 0, 0, 0}, "", 32);
    UiSelectMode::Tab tab;
    tab.tab = entry.tab;
    tab.scene = entry.scene;
    // An entry without its own key falls back to one made from its tab name, so "gun" reads
    // "noti_gun".
    tab.dotKey = entry.dotKey.empty() ? "noti_" + entry.tab : entry.dotKey;
    tab.button = &b;
    engine::SceneObject& bg = UiKit::Element(o.GetTransform(), "imgbtn" + name, {0.5f, 0}, {0.5f, 0}, {0, 8}, {120, 10},
                                             {0.5f, 0});
    engine::Image& background = UiKit::Panel(bg, UiSelectMode::kDefaultColor, 5);
    background.raycastTarget = false;
    tab.background = &background;
    engine::SceneObject& ic = UiKit::Centered(o.GetTransform(), "img" + name + "Icon", {0, 24}, {100, 100});
    tab.icon = &UiKit::Picture(ic, entry.icon ? entry.icon(100) : nullptr);
    engine::SceneObject& caption = UiKit::Centered(o.GetTransform(), "Caption", {0, -56}, {std::min(200.0f, width), 44});
    UiKit::Caption(caption, entry.captionKey, 28, false, Palette::SecondaryText());
    if (entry.ownDot) {
        engine::SceneObject& dot = UiKit::Centered(o.GetTransform(), "noti" + name, {52, 64}, {30, 30});
        UiKit::Panel(dot, Palette::Red(), 15).raycastTarget = false;
        // The dot starts hidden; Show turns it on from the preference. Without ownDot the handle
        // stays empty and Show skips the tab.
        dot.SetActive(false);
        tab.dot = &dot;
    }
    return tab;
}

constexpr float kBarWidth = engine::Canvas::kReferenceWidth - 96;
// Seven tabs at 140 need 980 units, so raising either constant fails the build once the product
// exceeds the bar's width.
static_assert(UiSelectMode::kMaxTabs * UiSelectMode::kMinTab <= kBarWidth, "the most tabs that share the bar fit in it");

// The row the tabs stand in: the bar itself while they share its width, else a strip in a view
// that scrolls sideways.
engine::Transform& TabRow(engine::SceneObject& root, size_t count) {
    auto row = [](engine::SceneObject& o, bool expand) {
        auto& layout = o.AddComponent<engine::HorizontalLayoutGroup>();
        layout.childControlWidth = true;
        layout.childControlHeight = true;
        layout.childForceExpandWidth = expand;
        layout.childForceExpandHeight = true;
    };
    // Seven tabs still share the bar; the eighth switches to the scrolling strip.
    if (count <= size_t(UiSelectMode::kMaxTabs)) {
        row(root, true);
        return root.GetTransform();
    }
    engine::SceneObject& view = UiKit::Stretched(root.GetTransform(), "Tabs");
    UiKit::AddImage(view, engine::Color::Clear(), nullptr, 0, true);   // a drag anywhere on the bar scrolls it
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // The strip is anchored to the left edge at full height and is as wide as its tabs at their
    // minimum: eight tabs give 8 * 140 = 1120 units.
    engine::SceneObject& content = UiKit::Element(view.GetTransform(), "content", {0, 0}, {0, 1}, {0, 0},
                                                  {float(count) * UiSelectMode::kMinTab, 0}, {0, 0.5f});
    row(content, false);
    scroll.content = content.GetRectTransform();
    scroll.viewport = view.GetRectTransform();
    return content.GetTransform();
}
}  // namespace

UiSelectMode& UiSelectMode::Build(engine::Transform& parent, float bottom) {
    // The anchors span the parent's width, so the horizontal size is a difference: -96, which
    // leaves 48 units free on each side.
    engine::SceneObject& root =
        UiKit::Element(parent, "UiSelectMode", {0, 0}, {1, 0}, {0, bottom}, {kBarWidth - engine::Canvas::kReferenceWidth, kHeight}, {0.5f, 0});
    auto& canvas = root.AddComponent<engine::Canvas>();
    UiKit::Panel(root, Palette::Panel());
    auto& bar = root.AddComponent<UiSelectMode>();
    bar.canvas = &canvas;
    const std::vector<const ModeTabEntry*> entries = ModeRegistry::Get().TabEntries();
    const bool scrolls = entries.size() > size_t(kMaxTabs);
    // The empty case avoids a division by zero. Four tabs would each get a quarter of kBarWidth.
    const float width = scrolls ? kMinTab : entries.empty() ? kBarWidth : kBarWidth / float(entries.size());
    engine::Transform& row = TabRow(root, entries.size());
    for (const ModeTabEntry* entry : entries) {
        bar.tabs.push_back(BuildTab(row, *entry, width, scrolls));
        // This reference holds only until the next push_back, which may move the vector's storage.
        Tab& tab = bar.tabs.back();
        // The named fields are copied from the matching tab, and the registered scene replaces the
        // default scene name. Tabs with other names are reachable only through `tabs`.
        if (tab.tab == "gun") {
            bar.gunMode = tab.scene;
            bar.btnGun = tab.button, bar.imgGunIcon = tab.icon, bar.imgbtnGun = tab.background, bar.notiGun = tab.dot;
        } else if (tab.tab == "bomb") {
            bar.bombMode = tab.scene;
            bar.btnBomb = tab.button, bar.imgBombIcon = tab.icon, bar.imgbtnBomb = tab.background, bar.notiBomb = tab.dot;
        } else if (tab.tab == "mine") {
            bar.mineMode = tab.scene;
            bar.btnMine = tab.button, bar.imgMineIcon = tab.icon, bar.imgbtnMine = tab.background, bar.notiMine = tab.dot;
        } else if (tab.tab == "bottle") {
            bar.bottleMode = tab.scene;
            bar.btnBottle = tab.button, bar.imgBottleIcon = tab.icon, bar.imgbtnBottle = tab.background;
        }
    }
    return bar;
}

// The result points into `tabs`, so it must not be kept across a change to that vector.
const UiSelectMode::Tab* UiSelectMode::FindTab(const std::string& name) const {
    for (const Tab& t : tabs)
        if (t.tab == name) return &t;
    return nullptr;
}

void UiSelectMode::Awake() {
    // ResetTabs paints with this field rather than the constant. Its alpha is 0, so an unselected
    // tab's strip is invisible.
    btnDefaultColor = kDefaultColor;
    // The tab of the scene the bar lives in is the selected one (the gun tab in the main scene).
    // Its tab does nothing: the scene is already shown.
    const engine::Scene* scene = GetSceneObject().GetScene();
    const std::string here = scene ? scene->Name() : gunMode;
    Tab* selected = nullptr;
    for (Tab& t : tabs)
        if (!selected && t.scene == here) selected = &t;
    // When no tab leads to the current scene the gun tab is marked instead; without a gun tab
    // nothing is highlighted.
    if (!selected)
        for (Tab& t : tabs)
            if (!selected && t.tab == "gun") selected = &t;
    if (selected) Highlight(*selected);
    // Guards against a second Awake adding the listeners again, which would make one click press
    // twice.
    if (!subscribed_) {
        subscribed_ = true;
        // The listener keeps a copy of the tab's name and looks the tab up at click time, so it
        // does not depend on where the Tab sits in the vector.
        for (const Tab& t : tabs)
            if (engine::Button* b = t.button.Get()) b->onClick.AddListener([this, name = t.tab] { Press(name); });
    }
    RefreshTabs();
}

void UiSelectMode::RefreshTabs() {
    engine::Engine& e = GetSceneObject().GetEngine();
    for (const Tab& t : tabs)
        if (engine::Button* b = t.button.Get()) b->GetSceneObject().SetActive(e.HasScene(t.scene));
}

void UiSelectMode::Show(bool isShow) {
    engine::Canvas* c = canvas.Get();
    PROPBOX_ASSERT(c, "UiSelectMode::Build gives the bar its canvas");
    if (!c) return;
    c->SetEnabled(isShow);
    c->GetSceneObject().SetActive(isShow);
    if (!isShow) return;
    RefreshTabs();
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    // Only the value 1 lights a dot: an unset key reads as 0, and a tab already pressed holds 2.
    for (const Tab& t : tabs)
        if (engine::SceneObject* d = t.dot.Get()) d->SetActive(prefs.GetInt(t.dotKey, 0) == 1);
}

// Puts every tab back to the unselected look, so the previously selected one need not be
// remembered.
void UiSelectMode::ResetTabs() {
    for (Tab& t : tabs) {
        if (engine::Button* b = t.button.Get()) b->interactable = true;
        if (engine::Image* i = t.icon.Get()) i->color = kIcon;
        if (engine::Image* i = t.background.Get()) i->color = btnDefaultColor;
    }
}

void UiSelectMode::Press(const std::string& name) {
    for (Tab& t : tabs)
        if (t.tab == name) return Press(t);
}

void UiSelectMode::Press(Tab& tab) {
    engine::Engine& e = GetSceneObject().GetEngine();
    // Returning before the sound and the reset leaves the current highlight and preference
    // untouched.
    if (e.ActiveScene() && e.ActiveScene()->Name() == tab.scene) return;   // already here
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
    // The reset has to come first, since it would wipe the new tab's highlight and make its button
    // clickable again.
    ResetTabs();
    Highlight(tab);
    auto& prefs = e.Prefs();
    // Only a lit dot moves on, from 1 to 2; a key at 0 stays 0, so it can still be set to 1 later.
    if (prefs.GetInt(tab.dotKey, 0) == 1) prefs.SetInt(tab.dotKey, 2);
    if (!e.HasScene(tab.scene)) {
        engine::Log::Error("There is no scene {0}", tab.scene);
        return;
    }
    e.LoadScene(tab.scene);
}

// Also disables the button, so the selected tab takes no clicks until ResetTabs enables it again.
void UiSelectMode::Highlight(Tab& tab) {
    if (engine::Image* i = tab.icon.Get()) i->color = kSelectedIcon;
    if (engine::Image* i = tab.background.Get()) i->color = kSelectedBackground;
    if (engine::Button* b = tab.button.Get()) b->interactable = false;
}

void UiSelectMode::OnBtnGunClick() { Press("gun"); }
void UiSelectMode::OnBtnBombClick() { Press("bomb"); }
void UiSelectMode::OnBtnMineClick() { Press("mine"); }
void UiSelectMode::OnBtnBottleClick() { Press("bottle"); }

}  // namespace propbox
