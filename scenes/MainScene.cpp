/*
 * Builds the main scene in a fixed order: the scaffold, the UI manager, the game manager and the
 * world root, then each content part, and last the Master object. The parts receive one shared
 * context and append their screens to the UI manager. As each part finishes, its new screens are
 * matched with its mode's sound files in a static map, which the screen-shown hook reads to open
 * those sounds on demand.
 */
#include "scenes/MainScene.h"

#include <map>
#include <string>
#include <vector>

#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/Master.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/SceneScaffold.h"
#include "scenes/ServicesContent.h"
#include "shell/ShellContent.h"
#include "ui/ScreenBase.h"
#include "ui/UIManager.h"

namespace scenes {

using namespace propbox;
using engine::Engine;

namespace {
// The sound files of the mode each screen of the main scene belongs to.
std::map<std::string, std::vector<std::string>>& ScreenSounds() {
    // Lives as long as the process: building the scene again overwrites entries by screen name and
    // doesn't clear the others.
    static std::map<std::string, std::vector<std::string>> sounds;
    return sounds;
}
void OpenSoundsOfScreen(const std::string& name) {
    auto it = ScreenSounds().find(name);
    if (it != ScreenSounds().end()) GameAssets::Get().OpenSounds(it->second);
}
// Null when no registered module has `part` as its main content; its screens then get no entry and
// open no sounds when shown.
const std::vector<std::string>* SoundFilesOf(ContentPart part) {
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        if (m.mainContent == part) return &m.soundFiles;
    return nullptr;
}
}  // namespace

void BuildMainSceneWith(const std::vector<ContentPart>& parts) {
    Engine& e = Engine::Current();
    ScaffoldOptions options;
    options.pools = true;
    options.bootStartsAudio = true;   // Master's boot routine
    Scaffold s = BuildScaffold(e, options);

    engine::SceneObject& uiRoot = e.CreateUIObject("UIManager", &s.canvas.GetTransform());
    uiRoot.GetRectTransform()->Stretch();
    auto& ui = uiRoot.AddComponent<UIManager>();

    auto& gm = e.CreateObject("GameManager").AddComponent<GameManager>();
    engine::SceneObject& world = e.CreateObject("World");

    // The context lives on this call's stack, so a part may hold on to the objects it refers to
    // but not to the context itself.
    MainSceneContext ctx{e, s.canvas, uiRoot.GetTransform(), world.GetTransform(), s.data, ui, gm, *s.pools, s.audio};
    // A mode's sounds are made when one of its screens first shows.
    for (ContentPart part : parts) {
        // Screens from this index on are taken as the part's own: with 3 before and 5 after,
        // indices 3 and 4 get its sounds. This needs parts to append at the end and never insert
        // or remove.
        const size_t before = ui.arrScreens.size();
        part(ctx);
        if (const std::vector<std::string>* files = SoundFilesOf(part))
            for (size_t i = before; i < ui.arrScreens.size(); ++i)
                if (const ScreenBase* screen = ui.arrScreens[i].Get()) ScreenSounds()[screen->Name()] = *files;
    }
    UIManager::screenShown = &OpenSoundsOfScreen;

    e.CreateObject("Master").AddComponent<Master>();
}

void BuildMainScene(engine::Scene&) {
    BuildServices(Engine::Current(), Flags(), false);
    std::vector<ContentPart> parts{BuildShellContent};
    // A module may have no main-scene part and is then skipped.
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        if (m.mainContent) parts.push_back(m.mainContent);
    BuildMainSceneWith(parts);
}

}  // namespace scenes
