/*
 * Creates the objects a scene needs before its own content and returns references to them, so that
 * a builder can hang pages on the canvas and reach the data store. BuildModeScene loads the locale
 * tables, calls BuildScaffold with default options and passes the result to the builder in a
 * SceneContext; a caller that wants pools, or starts audio itself, calls BuildScaffold with its
 * own options. Asset records are pointed to inside the shared GameAssets object, and a running
 * AudioManager is reused.
 */
#include "scenes/SceneScaffold.h"

#include "audio/AudioManager.h"
#include "audio/AudioStarter.h"
#include "audio/CameraShake.h"
#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "data/DataBombUser.h"
#include "data/DataCurrency.h"
#include "data/DataLevel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "scenes/ServicesContent.h"
#include "ui/BackKey.h"

namespace scenes {

using namespace propbox;

namespace {
// The static local registers the prefab on the first call; later calls return the same one, so a
// new audio manager does not register it again.
const engine::Prefab& AudioSourceTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("AudioSourceItem", [](engine::SceneObject& root) {
        root.AddComponent<engine::AudioSource>();
    });
    return p;
}

AudioManager& BuildAudio(engine::Engine& e, GameAssets& assets) {
    engine::SceneObject& audio = e.CreateObject("AudioManager");
    auto& am = audio.AddComponent<AudioManager>();
    am.audioPrefab = &AudioSourceTemplate();
    am.audioAsset = &assets.audio;
    am.musicSource = &e.CreateObject("Music", &audio.GetTransform()).AddComponent<engine::AudioSource>();
    am.soundSource = &e.CreateObject("Sound", &audio.GetTransform()).AddComponent<engine::AudioSource>();
    return am;
}
}  // namespace

Scaffold BuildScaffold(engine::Engine& e, const ScaffoldOptions& options) {
    GameAssets& assets = GameAssets::Get();

    engine::SceneObject& events = e.CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<BackKeyRouter>();

    engine::SceneObject& cam = e.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<CameraShake>();

    engine::SceneObject& data = e.CreateObject("DataManager");
    auto& dm = data.AddComponent<DataManager>();
    // A braced list is evaluated left to right, so the three records are added to the
    // DataManager's own object, and listed, in the order written.
    dm.assetsList = {&assets.prefabs, &assets.audio, &assets.pools};
    dm.gameDatasList = {&data.AddComponent<DataBombUser>(), &data.AddComponent<DataCurrency>(),
                        &data.AddComponent<DataLevel>()};

    PoolManager* pm = nullptr;
    if (options.pools) {
        engine::SceneObject& pools = e.CreateObject("PoolManager");
        pm = &pools.AddComponent<PoolManager>();
        pm->poolAsset = &assets.pools;
        pm->poolDestroy = &e.CreateObject("PoolDestroy").AddComponent<engine::Pool>();
        pm->poolDontDestroy = &e.CreateObject("PoolDontDestroy", &pools.GetTransform()).AddComponent<engine::Pool>();
    }

    // This one result decides both whether a manager is built and whether a starter is made, so a
    // kept manager does not get a second AudioStarter.
    AudioManager* am = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr;
    if (!am) {
        am = &BuildAudio(e, assets);
        // A mode's scene started directly (as tests do) has no boot routine to start it.
        if (!options.bootStartsAudio) e.CreateObject("AudioStarter").AddComponent<AudioStarter>();
    }

    engine::SceneObject& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // The order must follow Scaffold's fields: camera and canvas have the same type, so swapping
    // them would still compile.
    return {cam, canvas, dm, *am, pm};
}

void BuildModeScene(engine::Engine& e, SceneBuilder build) {
    EnsureLocales();   // a mode's labels are localized even when its scene is the first one loaded
    Scaffold s = BuildScaffold(e, {});
    // The context is a local that ends with this call; a callback that outlives the builder must
    // not hold a reference to it.
    SceneContext ctx{e, s.camera, s.canvas.GetTransform(), s.data};
    build(ctx);
}

}  // namespace scenes
