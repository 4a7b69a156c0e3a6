/*
 * Assembles the main scene around a list of content parts. BuildMainScene makes sure the services
 * exist and collects the shell's part and those of the modes; BuildMainSceneWith creates the
 * managers and runs the parts in that order on one shared context.
 */
#include "scenes/MainScene.h"

#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "core/Master.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/SceneScaffold.h"
#include "scenes/ServicesContent.h"
#include "shell/ShellContent.h"
#include "ui/UIManager.h"

namespace scenes {

using namespace propbox;
using engine::Engine;

void BuildMainSceneWith(const std::vector<ContentPart>& parts) {
    Engine& e = Engine::Current();
    ScaffoldOptions options;
    // The context below dereferences the pool pointer, which is null unless pools are asked for
    // here.
    options.pools = true;
    options.bootStartsAudio = true;   // Master's boot routine
    Scaffold s = BuildScaffold(e, options);

    engine::SceneObject& uiRoot = e.CreateUIObject("UIManager", &s.canvas.GetTransform());
    uiRoot.GetRectTransform()->Stretch();
    auto& ui = uiRoot.AddComponent<UIManager>();

    auto& gm = e.CreateObject("GameManager").AddComponent<GameManager>();
    engine::SceneObject& world = e.CreateObject("World");

    MainSceneContext ctx{e, s.canvas, uiRoot.GetTransform(), world.GetTransform(), s.data, ui, gm, *s.pools, s.audio};
    for (ContentPart part : parts) part(ctx);

    // Master comes last, so its object is created after every part has added its content.
    e.CreateObject("Master").AddComponent<Master>();
}

void BuildMainScene(engine::Scene&) {
    BuildServices(Engine::Current(), Flags(), false);
    std::vector<ContentPart> parts{BuildShellContent};
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        if (m.mainContent) parts.push_back(m.mainContent);
    BuildMainSceneWith(parts);
}

}  // namespace scenes
