// SceneScaffold.h — the pieces every scene of the app starts with, built in one place: the event
// system, the main camera with its shake, the data store with the app-wide records and assets,
// the audio manager, the pools and the UI canvas. The main scene and each mode's scenes use it.
#pragma once

#include "core/ModeModule.h"

namespace scenes {

struct Scaffold {
    engine::SceneObject& camera;
    engine::SceneObject& canvas;
    propbox::DataManager& data;
    propbox::AudioManager& audio;   // the running one (kept from an earlier scene), else a new one
    propbox::PoolManager* pools;    // null unless asked for
};

struct ScaffoldOptions {
    bool pools = false;             // the main scene's pool manager
    bool bootStartsAudio = false;   // the scene's boot routine starts a new audio manager itself
};

// Builds the scaffold in the current engine, in wake order: event system (so the pointer is
// routed before any page's Update), camera, data store, pools, audio, canvas. An audio manager
// kept from an earlier scene goes on serving (its music plays on); only without one is a new
// one made.
Scaffold BuildScaffold(engine::Engine& e, const ScaffoldOptions& options);
// A mode scene's builder wrapped with the scaffold: locale tables, scaffold, then the builder.
void BuildModeScene(engine::Engine& e, propbox::SceneBuilder build);

}  // namespace scenes
