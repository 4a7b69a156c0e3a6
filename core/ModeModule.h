// ModeModule.h — what one mode of the app brings, registered once: its own scenes, its part of
// the main scene, its main-menu button, its tab of the scene tab bar, its house-ad promotion and
// its boot step. The shared lists (scenes, menu, tabs, promotions) are made from the registry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"

namespace propbox {

class DataManager;
class UIManager;
class GameManager;
class PoolManager;
class AudioManager;

// What the main scene hands each content part: the managers and the canvas exist, nothing has
// woken yet, so a part can add pages, records, assets and objects and wire their fields.
struct MainSceneContext {
    engine::Engine& engine;
    engine::SceneObject& canvas;       // the UI canvas root
    engine::Transform& pages;          // parent of screens and popups (the UIManager's object)
    engine::Transform& world;          // parent of world objects of the modes
    DataManager& data;                 // append records to gameDatasList, assets to assetsList
    UIManager& ui;                     // append pages to arrScreens / arrPopups
    GameManager& game;
    PoolManager& pools;
    AudioManager& audio;
};

// What a mode's own scene starts with: the event system, the main camera, the data store with
// the app-wide records and assets, the audio manager (kept from an earlier scene, or made here)
// and an empty canvas. The mode appends its records and assets before anything wakes.
struct SceneContext {
    engine::Engine& engine;
    engine::SceneObject& camera;       // "Main Camera"
    engine::Transform& canvas;         // the UI canvas root
    DataManager& data;
};

using ContentPart = void (*)(MainSceneContext&);
using SceneBuilder = void (*)(SceneContext&);
using IconSprite = engine::Sprite (*)(int size);   // a square icon at that many pixels

struct ModeScene {
    std::string name;          // the name scenes are loaded by ("Mode2")
    int buildIndex = -1;
    SceneBuilder build = nullptr;
};

// A big button of the main menu that opens the mode's first screen in the main scene.
struct ModeMenuEntry {
    std::string button;        // the menu's field and object name ("btnRealGun")
    std::string screen;        // the screen it shows ("ScreenGunCollection")
    std::string captionKey;
    engine::Color accent;
    IconSprite icon = nullptr;
    int order = 0;             // place in the menu, lowest first
};

// A tab of the scene tab bar, which loads `scene`; `tab` names it ("mine": the button "btnMine").
struct ModeTabEntry {
    std::string tab;
    std::string scene;
    std::string captionKey;
    IconSprite icon = nullptr;
    int order = 0;
    // The preference behind the tab's notification dot ("noti_gun"): the dot shows while it
    // holds 1, and a press of the tab moves it from 1 to 2. Empty: "noti_" + tab.
    std::string dotKey;
    bool ownDot = true;        // false: no dot on this tab (its press still moves dotKey on)

    // The tab's button: "btn" + `tab` with a capital ("btnMine").
    std::string ButtonName() const;
};

// A cross-promotion of the house-ad network; its call to action opens the mode.
struct ModePromotion {
    std::string id;
    std::string titleKey, textKey;
    engine::Color accent;
    IconSprite icon = nullptr;
    std::string scene;         // the scene that holds the mode
    std::string screen;        // the screen to show there (empty: the scene's first page)
};

// One cell of the app's collection screen, as the mode fills it from its catalogue.
struct CollectionCell {
    engine::Sprite background;
    engine::Sprite icon;
    int id = 0;                      // the item's id in its catalogue
    bool locked = false;             // drawn black with an ad badge; a touch offers the unlock
    std::string name;
    float iconRotation = 0;          // degrees about the screen normal
    std::function<void()> unlock;    // records the item as unlocked (and saves); may be empty
    std::function<void()> open;      // shows the item (the collection has hidden itself); may be empty
};

// A kind of prop the collection screen can list ("gun", "bomb", "stungun").
struct ModeCollection {
    std::string kind;
    std::string titleKey;            // the screen's title while it lists this kind
    std::string itemKindKey;         // the kind text of one item
    std::string switchKey;           // its short name on the switch of kinds
    IconSprite icon = nullptr;       // on the kind's switch
    int order = 0;
    // The catalogue's cells in catalogue order, from the records and assets of the main scene.
    void (*fill)(std::vector<CollectionCell>& out) = nullptr;
};

struct ModeModule {
    std::string name;
    std::vector<ModeScene> scenes;
    ContentPart mainContent = nullptr;           // its part of the main scene, if any
    std::vector<ModeMenuEntry> menu;
    std::vector<ModeTabEntry> tabs;
    std::vector<ModePromotion> promotions;
    std::vector<ModeCollection> collections;
    void (*boot)(GameManager&) = nullptr;        // run by the boot routine once the managers are up
    // Adds the ids the mode's items start unlocked with to a fresh settings record's
    // `unlockModes` (DataBombUser), whichever scene makes the record.
    void (*seedUnlocks)(std::vector<int>& unlockModes) = nullptr;
    // Registers the mode's own sound blocks ("block" names of assets/sounds recipes); run once,
    // before the sound folder is read.
    void (*registerSoundBlocks)() = nullptr;
    // The recipe files of assets/sounds the mode plays ("gun.json"): synthesised when one of its
    // screens or its scene first opens, let go when memory runs short. Files no mode names are
    // the app's own, made at start-up.
    std::vector<std::string> soundFiles;
};

// The process-wide list of modes. A mode without a name or registered twice, a scene that
// clashes (by name or build index) with the app's or another mode's, a menu button, tab,
// promotion or collection kind claimed twice, a tab without a scene or a collection without
// `fill` is refused: logged as an error naming the mode and what clashed, and not registered.
class ModeRegistry {
public:
    static ModeRegistry& Get();

    // A scene of the app's own (the loading and main scenes) that no mode may claim; kept by Clear.
    void ReserveScene(const std::string& name, int buildIndex);
    bool Add(ModeModule module);
    const std::vector<ModeModule>& Modules() const { return modules_; }
    const ModeModule* Find(const std::string& name) const;
    bool Empty() const { return modules_.empty(); }

    // The entries of every mode, each list sorted by its order.
    std::vector<const ModeMenuEntry*> MenuEntries() const;
    std::vector<const ModeTabEntry*> TabEntries() const;
    std::vector<const ModePromotion*> Promotions() const;
    std::vector<const ModeCollection*> Collections() const;
    const ModeCollection* FindCollection(const std::string& kind) const;
    const ModeTabEntry* TabOfScene(const std::string& scene) const;

    void Clear() { modules_.clear(); }   // for tests that register modes of their own

private:
    struct ReservedScene {
        std::string name;
        int buildIndex;
    };
    std::vector<ModeModule> modules_;
    std::vector<ReservedScene> reserved_;
};

}  // namespace propbox
