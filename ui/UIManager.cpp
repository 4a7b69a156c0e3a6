/*
 * Turns page names into live pages and drives their init, show, hide and back calls. Register
 * fills the two name tables from the authored arrays, and lookups read those tables. On a miss,
 * the main scene's manager spawns the page from its prefab, stores it and initialises it, so the
 * next lookup finds it; the time bomb scene's manager answers a miss with null. Start has to fetch
 * the prefab table and register pages before it shows the first one.
 */
#include "ui/UIManager.h"

#include <utility>

#include "audio/PoolManager.h"
#include "data/DataManager.h"

namespace propbox {

// ---- registry -------------------------------------------------------------------------------

void PageRegistry::Register() {
    // Empty slots are skipped. When two screens share a name, the first keeps the entry and the
    // second is logged, though it still gets OnInit in the loop below.
    for (auto& h : arrScreens) {
        ScreenBase* s = h.Get();
        if (!s) continue;
        std::string name = s->GetName();
        if (dicScreens.count(name)) {
            engine::Log::Error("Invalid screen name {0} of gameObject {1}", name, s->GetSceneObject().Name());
            continue;
        }
        dicScreens[name] = h;
    }
    // Initialising waits until the names are in, so a screen's OnInit can look up another authored
    // screen whatever their order in the array. Popups enter their table after this loop.
    for (auto& h : arrScreens) if (ScreenBase* s = h.Get()) s->OnInit();
    for (auto& h : arrPopups) {
        PopupBase* p = h.Get();
        if (!p) continue;
        std::string name = p->GetName();
        if (!dicPopups.count(name)) dicPopups[name] = h;
    }
    for (auto& h : arrPopups) if (PopupBase* p = h.Get()) p->OnInit();
}

// Stops at the first page whose OnBack returns true. With popups A and B in that order, B is asked
// before A. The loops don't test whether a page is shown, so OnBack has to answer for that itself.
bool PageRegistry::RouteBackKey() {
    for (auto it = arrPopups.rbegin(); it != arrPopups.rend(); ++it)
        if (PopupBase* p = it->Get(); p && p->OnBack()) return true;
    for (auto it = arrScreens.rbegin(); it != arrScreens.rend(); ++it)
        if (ScreenBase* s = it->Get(); s && s->OnBack()) return true;
    return false;
}

void PageRegistry::ReleaseScreens() {
    for (auto& h : arrScreens) if (ScreenBase* s = h.Get()) s->OnRelease();
}

// Uses find rather than operator[], so asking for an unknown name adds no empty entry. Null covers
// both an unknown name and a handle that yields no screen.
ScreenBase* PageRegistry::FindScreen(const std::string& name) const {
    auto it = dicScreens.find(name);
    return it == dicScreens.end() ? nullptr : it->second.Get();
}

PopupBase* PageRegistry::FindPopup(const std::string& name) const {
    auto it = dicPopups.find(name);
    return it == dicPopups.end() ? nullptr : it->second.Get();
}

// ---- UIManager ------------------------------------------------------------------------------

void UIManager::Start() {
    if (auto* dm = DataManager::Instance()) prefabAsset = dm->GetAsset<PrefabAssets>();
    OnInit();
    engine::Engine& e = GetSceneObject().GetEngine();
    // The language screen opens once a run, at launch: coming back to the main scene from a
    // mode's scene shows the main menu. A kept marker remembers the first visit.
    constexpr const char* kVisited = "MainSceneVisited";
    // The marker is checked and made before the pending screen is handled, so a start that jumps
    // straight to a requested screen counts as the first visit too.
    bool visited = false;
    for (engine::SceneObject* root : e.KeptScene().Roots()) visited = visited || root->Name() == kVisited;
    if (!visited) e.KeepAcrossLoads(e.CreateObject(kVisited));
    if (!pendingFirst_.empty()) {
        // The exchange empties the request before the screen shows, so a later start goes back to
        // the usual choice.
        ShowScreen(std::exchange(pendingFirst_, std::string()));
        return;
    }
    if (visited) {
        ShowScreen("ScreenSelectMode");
        return;
    }
    auto& prefs = e.Prefs();
    if (prefs.HasKey("Tutorials")) {
        if (prefs.GetInt("Tutorials") != 0) ShowScreen("ScreenSelectMode");
        else ShowScreen("ScreenLanguage");
    } else {
        // Storing 0 gives later launches the same result as a missing key: the language screen,
        // until something sets a nonzero value.
        prefs.SetInt("Tutorials", 0);
        ShowScreen("ScreenLanguage");
    }
}

// A target that is already showing isn't hidden first, but ShowScreen still calls its OnShow
// again.
void UIManager::SwitchToScreen(const std::string& name) {
    for (auto& [n, h] : dicPopups)
        if (PopupBase* p = h.Get(); p && p->IsShown()) p->OnHide();
    for (auto& [n, h] : dicScreens)
        if (ScreenBase* s = h.Get(); s && s->isShowing && n != name) s->OnHide();
    ShowScreen(name);
}

ScreenBase* UIManager::ShowScreen(const std::string& name) {
    ScreenBase* s = FindScreen(name);
    if (!s) s = LoadingScreen(name);
    if (!s) {
        engine::Log::Error("Invalid screen {0}", name);
        return nullptr;
    }
    s->OnShow();
    if (screenShown) screenShown(name);
    return s;
}

ScreenBase* UIManager::HideScreen(const std::string& name) {
    ScreenBase* s = FindScreen(name);
    if (s) s->OnHide();
    return s;
}

ScreenBase* UIManager::GetScreen(const std::string& name) {
    if (ScreenBase* s = FindScreen(name)) return s;
    return LoadingScreen(name);
}

namespace {
template <class Page>
Page* SpawnPage(UIManager& ui, const engine::Prefab* prefab) {
    // A missing prefab, no pool manager and a failed spawn all give null, so callers need a single
    // check.
    if (!prefab) return nullptr;
    auto* pm = PoolManager::Instance();
    if (!pm) return nullptr;
    engine::Handle<engine::Transform> t =
        pm->SpawnObject(prefab, engine::Vector3{}, engine::Quaternion{}, &ui.GetTransform());
    if (!t) return nullptr;
    return t->GetSceneObject().GetComponent<Page>();
}
}  // namespace

ScreenBase* UIManager::LoadingScreen(const std::string& name) {
    const engine::Prefab* prefab = prefabAsset ? prefabAsset->getScreenByName(name) : nullptr;
    if (!prefab) {
        engine::Log::Error("Invalid screen loading {0}", name);
        return nullptr;
    }
    ScreenBase* s = SpawnPage<ScreenBase>(*this, prefab);
    if (!s) {
        engine::Log::Error("Invalid screen loading {0}", name);
        return nullptr;
    }
    // The entry goes in before OnInit, so a lookup of this name from inside OnInit finds the
    // screen instead of spawning a second one. It also replaces an entry whose handle yields
    // nothing.
    dicScreens[name] = s;
    s->OnInit();
    return s;
}

PopupBase* UIManager::ShowPopup(const std::string& name) {
    PopupBase* p = FindPopup(name);
    if (!p) p = LoadingPopup(name);
    if (!p) {
        const engine::Prefab* t = prefabAsset ? prefabAsset->getScreenByName(name) : nullptr;
        engine::Log::Error("Invalid popup loading {0}", t ? t->name : std::string());
        return nullptr;
    }
    // A popup opens over every page, whichever part of the app built it first.
    p->GetTransform().SetAsLastSibling();
    p->OnShow();
    return p;
}

PopupBase* UIManager::HidePopup(const std::string& name) {
    PopupBase* p = FindPopup(name);
    if (p) p->OnHide();
    return p;
}

PopupBase* UIManager::GetPopup(const std::string& name) {
    if (PopupBase* p = FindPopup(name)) return p;
    return LoadingPopup(name);
}

PopupBase* UIManager::LoadingPopup(const std::string& name) {
    const engine::Prefab* prefab = prefabAsset ? prefabAsset->getPopUpByName(name) : nullptr;
    PopupBase* p = SpawnPage<PopupBase>(*this, prefab);
    if (!p) return nullptr;
    dicPopups[name] = p;
    p->OnInit();
    return p;
}

// ---- ModeTimeBombUI -------------------------------------------------------------------------

void ModeTimeBombUI::Start() {
    OnInit();
    ShowScreen("BombListScreen");
}

ScreenBase* ModeTimeBombUI::ShowScreen(const std::string& name) {
    ScreenBase* s = FindScreen(name);
    if (!s) {
        engine::Log::Error("Invalid screen {0}", name);
        return nullptr;
    }
    s->OnShow();
    return s;
}
ScreenBase* ModeTimeBombUI::HideScreen(const std::string& name) {
    ScreenBase* s = FindScreen(name);
    if (s) s->OnHide();
    return s;
}
PopupBase* ModeTimeBombUI::ShowPopup(const std::string& name) {
    PopupBase* p = FindPopup(name);
    if (p) p->OnShow();
    return p;
}
PopupBase* ModeTimeBombUI::HidePopup(const std::string& name) {
    PopupBase* p = FindPopup(name);
    if (p) p->OnHide();
    return p;
}

}  // namespace propbox
