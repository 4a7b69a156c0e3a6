// MainSceneContent.h — the parts of the main scene authored by each area of the app. The main
// scene builder creates the managers and the canvas, then hands this context to each part,
// which adds its pages, records, assets and objects before anything wakes.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {
class DataManager;
class UIManager;
class GameManager;
class PoolManager;
class AudioManager;
class Player;
}  // namespace propbox

namespace scenes {

struct MainSceneContext {
    engine::Engine& engine;
    engine::SceneObject& canvas;       // the UI canvas root
    engine::Transform& pages;          // parent of screens and popups (the UIManager's object)
    engine::Transform& world;          // parent of world objects of the modes
    propbox::DataManager& data;        // append records to gameDatasList, assets to assetsList
    propbox::UIManager& ui;            // append pages to arrScreens / arrPopups
    propbox::GameManager& game;
    propbox::PoolManager& pools;
    propbox::AudioManager& audio;
};

// The shell: language screen, main menu, settings, tab bar, services' overlays.
void BuildShellContent(MainSceneContext& ctx);
// The gun simulator: catalogue, player's weapons, gun screens and popups.
void BuildGunContent(MainSceneContext& ctx);

}  // namespace scenes
