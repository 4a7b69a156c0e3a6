#include "scenes/MainScene.h"

#include "audio/AudioManager.h"
#include "audio/CameraShake.h"
#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "core/Master.h"
#include "data/DataBombUser.h"
#include "data/DataCurrency.h"
#include "data/DataLevel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "modes/gun/Player.h"
#include "scenes/GameAssets.h"
#include "scenes/MainSceneContent.h"
#include "ui/UIManager.h"

namespace scenes {

using namespace propbox;
using engine::Engine;

namespace {
const engine::Prefab& AudioSourceTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("AudioSourceItem", [](engine::SceneObject& root) {
        root.AddComponent<engine::AudioSource>();
    });
    return p;
}
}  // namespace

void BuildMainSceneWith(const std::vector<ContentPart>& parts) {
    Engine& e = Engine::Current();
    GameAssets& assets = GameAssets::Get();

    // Routes the pointer before any screen's Update sees the frame.
    e.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    engine::SceneObject& cam = e.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<CameraShake>();

    engine::SceneObject& data = e.CreateObject("DataManager");
    auto& dm = data.AddComponent<DataManager>();
    dm.assetsList = {&assets.prefabs, &assets.bombs, &assets.audio, &assets.pools};
    dm.gameDatasList = {&data.AddComponent<DataBombUser>(), &data.AddComponent<DataCurrency>(),
                        &data.AddComponent<DataLevel>()};

    engine::SceneObject& pools = e.CreateObject("PoolManager");
    auto& pm = pools.AddComponent<PoolManager>();
    pm.poolAsset = &assets.pools;
    pm.poolDestroy = &e.CreateObject("PoolDestroy").AddComponent<engine::Pool>();
    pm.poolDontDestroy = &e.CreateObject("PoolDontDestroy", &pools.GetTransform()).AddComponent<engine::Pool>();

    engine::SceneObject& audio = e.CreateObject("AudioManager");
    auto& am = audio.AddComponent<AudioManager>();
    am.audioPrefab = &AudioSourceTemplate();
    am.audioAsset = &assets.audio;
    am.musicSource = &e.CreateObject("Music", &audio.GetTransform()).AddComponent<engine::AudioSource>();
    am.soundSource = &e.CreateObject("Sound", &audio.GetTransform()).AddComponent<engine::AudioSource>();

    engine::SceneObject& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& uiRoot = e.CreateUIObject("UIManager", &canvas.GetTransform());
    uiRoot.GetRectTransform()->Stretch();
    uiRoot.AddComponent<UIManager>();

    engine::SceneObject& gameObj = e.CreateObject("GameManager");
    auto& gm = gameObj.AddComponent<GameManager>();
    engine::SceneObject& world = e.CreateObject("World");
    engine::SceneObject& playerObj = e.CreateObject("Player", &world.GetTransform());
    gm.player = &playerObj.AddComponent<Player>();
    gm.SaberHolder = &e.CreateObject("SaberHolder", &world.GetTransform()).GetTransform();

    MainSceneContext ctx{e, canvas, uiRoot.GetTransform(), world.GetTransform(), dm,
                         *uiRoot.GetComponent<UIManager>(), gm, pm, am};
    for (ContentPart part : parts) part(ctx);

    e.CreateObject("Master").AddComponent<Master>();
}

void BuildMainScene(engine::Scene&) { BuildMainSceneWith({BuildShellContent, BuildGunContent}); }

}  // namespace scenes
