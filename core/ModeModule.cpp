/*
 * Holds the registered modes and refuses one whose scenes, buttons, tabs, promotions or collection
 * kinds collide with what is there. Add makes its checks before it stores anything, so a refused
 * mode leaves the list as it was and lookups by name, kind or tab can count on a single match. The
 * menu, tab and collection lists are built afresh on each call as pointers into the stored modes,
 * so they must not be used after Clear.
 */
#include "core/ModeModule.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace propbox {

std::string ModeTabEntry::ButtonName() const {
    std::string name = tab;
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast.
    // An empty tab gives just "btn".
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return "btn" + name;
}

ModeRegistry& ModeRegistry::Get() {
    static ModeRegistry registry;
    return registry;
}

namespace {
// Whether `value` is the key of an entry of another mode, or of an entry of `own` before `self`.
template <class Entry, class Key>
bool Claimed(const std::vector<ModeModule>& modules, const ModeModule& own, const Entry& self,
             std::vector<Entry> ModeModule::*list, Key key) {
    for (const ModeModule& m : modules)
        for (const Entry& e : m.*list)
            if (e.*key == self.*key) return true;
    for (const Entry& e : own.*list) {
        // Entries are told apart by address, so self must be a reference into own's list and not a
        // copy. Stopping there keeps an entry from clashing with itself; a later duplicate is
        // caught when its own turn comes.
        if (&e == &self) break;
        if (e.*key == self.*key) return true;
    }
    return false;
}

template <class Entry>
std::vector<const Entry*> Sorted(const std::vector<ModeModule>& modules, std::vector<Entry> ModeModule::*list) {
    std::vector<const Entry*> out;
    for (const ModeModule& m : modules)
        for (const Entry& e : m.*list) out.push_back(&e);
    // The stable sort keeps entries of equal order in the order their modes were registered.
    std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    return out;
}
}  // namespace

// Repeating the same pair changes nothing. Reserved scenes are compared only in Add, so reserve
// them before the modes are added.
void ModeRegistry::ReserveScene(const std::string& name, int buildIndex) {
    for (const ReservedScene& r : reserved_)
        if (r.name == name && r.buildIndex == buildIndex) return;
    reserved_.push_back({name, buildIndex});
}

bool ModeRegistry::Add(ModeModule module) {
    auto refuse = [&](const std::string& what) {
        engine::Log::Error("Mode {0} is not registered: {1}", module.name, what);
        return false;
    };
    if (module.name.empty()) return refuse("it has no name");
    if (Find(module.name)) return refuse("a mode of that name is registered already");
    for (const ModeScene& s : module.scenes) {
        if (s.name.empty() || !s.build) return refuse("a scene without a name or builder");
        // Either half is enough for a clash: with build index 1 reserved, a scene of another name
        // at index 1 is refused. Among mode scenes this also means that two left at the default
        // index of -1 clash.
        for (const ReservedScene& r : reserved_)
            if (r.name == s.name || r.buildIndex == s.buildIndex)
                return refuse("scene " + s.name + " clashes with the app's scene " + r.name);
        for (const ModeModule& m : modules_)
            for (const ModeScene& other : m.scenes)
                if (other.name == s.name || other.buildIndex == s.buildIndex)
                    return refuse("scene " + s.name + " clashes with a scene of mode " + m.name);
        for (const ModeScene& other : module.scenes) {
            // Compares with the scenes listed before this one, so each pair within the mode is
            // checked once.
            if (&other == &s) break;
            if (other.name == s.name || other.buildIndex == s.buildIndex)
                return refuse("scene " + s.name + " clashes with its scene " + other.name);
        }
    }
    for (const ModeMenuEntry& e : module.menu)
        if (Claimed(modules_, module, e, &ModeModule::menu, &ModeMenuEntry::button))
            return refuse("menu button " + e.button + " is taken");
    for (const ModeTabEntry& e : module.tabs) {
        if (e.tab.empty() || e.scene.empty()) return refuse("a tab without a name or scene");
        if (Claimed(modules_, module, e, &ModeModule::tabs, &ModeTabEntry::tab))
            return refuse("tab " + e.tab + " is taken");
    }
    // The menu's buttons and the tab bar's share the menu page: one name there is one object.
    auto sameName = [](const ModeModule& menus, const ModeModule& tabs) -> std::string {
        for (const ModeMenuEntry& e : menus.menu)
            for (const ModeTabEntry& t : tabs.tabs)
                if (e.button == t.ButtonName())
                    return "menu button " + e.button + " has the name of tab " + t.tab + "'s button";
        return {};
    };
    // Checks the new mode's menu against its own tabs, then against each other mode's tabs, and
    // each other mode's menu against its tabs. A menu button "btnMine" clashes with a tab "mine",
    // whose ButtonName is also "btnMine". The first clash found is the one reported.
    std::string clash = sameName(module, module);
    for (const ModeModule& other : modules_) {
        if (clash.empty()) clash = sameName(module, other);
        if (clash.empty()) clash = sameName(other, module);
    }
    if (!clash.empty()) return refuse(clash);
    for (const ModePromotion& p : module.promotions)
        if (Claimed(modules_, module, p, &ModeModule::promotions, &ModePromotion::id))
            return refuse("promotion " + p.id + " is taken");
    for (const ModeCollection& c : module.collections) {
        if (c.kind.empty() || !c.fill) return refuse("a collection without a kind or fill");
        if (Claimed(modules_, module, c, &ModeModule::collections, &ModeCollection::kind))
            return refuse("collection " + c.kind + " is taken");
    }
    // The move comes last because the checks and the refusal message still read module.
    modules_.push_back(std::move(module));
    return true;
}

// The result points into modules_, so a later Add, which may reallocate the vector, or a Clear can
// leave it dangling. Gives null for an unknown name.
const ModeModule* ModeRegistry::Find(const std::string& name) const {
    for (const ModeModule& m : modules_)
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<const ModeMenuEntry*> ModeRegistry::MenuEntries() const { return Sorted(modules_, &ModeModule::menu); }
std::vector<const ModeTabEntry*> ModeRegistry::TabEntries() const { return Sorted(modules_, &ModeModule::tabs); }

std::vector<const ModeCollection*> ModeRegistry::Collections() const {
    return Sorted(modules_, &ModeModule::collections);
}

const ModeCollection* ModeRegistry::FindCollection(const std::string& kind) const {
    for (const ModeModule& m : modules_)
        for (const ModeCollection& c : m.collections)
            if (c.kind == kind) return &c;
    return nullptr;
}

// Promotions have no order field, so they come in order of registration.
std::vector<const ModePromotion*> ModeRegistry::Promotions() const {
    std::vector<const ModePromotion*> out;
    for (const ModeModule& m : modules_)
        for (const ModePromotion& p : m.promotions) out.push_back(&p);
    return out;
}

// Add keeps tab names unique but not their scenes, so when two tabs load the same scene the one
// registered first is returned.
const ModeTabEntry* ModeRegistry::TabOfScene(const std::string& scene) const {
    for (const ModeModule& m : modules_)
        for (const ModeTabEntry& t : m.tabs)
            if (t.scene == scene) return &t;
    return nullptr;
}

}  // namespace propbox
