// BombWorld.h — the app booted headless with recording haptics and camera and ads in their
// test mode, as a user meets the time bomb: the main menu's time bomb button, a catalogue cell
// (its ad badge when locked), the bomb's controls by their paths; or the time bomb scene
// "Mode1" started directly. It hears what the bombs play: every sound started on the audio
// manager's pooled sources, frame by frame.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "engine/core/AudioSource.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Canvas.h"
#include "modes/timebomb/BombSetup.h"
#include "modes/timebomb/ScreenBombCollection.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "modes/timebomb/TimeBombScene.h"
#include "scenes/Scenes.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace timebomb_tests {

using propbox::TimeBomb::BombSetup;

// A sound started in a frame: the engine's frame count and the clip.
struct Played {
    long long frame;
    engine::AudioClipPtr clip;
};

class BombWorld : public testing_support::AppWorld {
protected:
    ~BombWorld() override { gestures_.reset(); }

    // The main scene as the app boots it, up to the main menu.
    void Boot(bool grantCamera = true) {
        InstallDevices(grantCamera);
        LoadApp();
        PassFirstScreens();
        Run(30);   // the boot routine starts the audio manager
        ui = propbox::UIManager::Instance();
        settings = propbox::DataManager::Instance()->GetData<propbox::DataBombUser>();
        collection = ui->GetScreen<propbox::ScreenBombCollection>();
        detail = ui->GetScreen<propbox::ScreenBombDetail>();
        Quiet();
    }
    // The time bomb scene as the main menu's tab bar opens it (the services come along).
    void BootTimeBombScene(bool grantCamera = true) {
        Boot(grantCamera);
        ASSERT_TRUE(Tap("ScreenSelectMode/UiSelectMode/btnBomb"));
        Run(3);
        ASSERT_EQ(E().ActiveScene()->Name(), propbox::kTimeBombScene);
        ui = nullptr;
        collection = nullptr;
        detail = nullptr;
        settings = propbox::DataManager::Instance()->GetData<propbox::DataBombUser>();
    }
    void Quiet() {
        if (auto* audio = propbox::AudioManager::HasInstance() ? propbox::AudioManager::Instance() : nullptr)
            if (audio->musicSource) audio->musicSource->Stop();
    }

    // ---- frames, hearing every sound the pooled sources start
    void Run(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            E().Frame(dt);
            Listen();
        }
    }
    void RunFor(float seconds, float dt = kStep) { Run(int(seconds / dt + 0.5f), dt); }
    void Listen() {
        if (!propbox::AudioManager::HasInstance()) return;
        std::vector<engine::AudioSource*> now;
        propbox::AudioManager::Instance()->GetSceneObject().GetComponentsInChildren<engine::AudioSource>(now, true);
        for (engine::AudioSource* s : now) {
            if (!s->IsPlaying()) continue;
            auto was = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.source == s; });
            if (was != heard_.end() && was->playing && was->clip == s->Clip()) continue;   // still sounding

            played.push_back({Frame(), s->Clip()});
        }
        heard_.clear();
        for (engine::AudioSource* s : now) heard_.push_back({s, s->IsPlaying(), s->Clip()});
    }
    int Plays(const engine::AudioClipPtr& clip) const {
        return int(std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
    }
    std::vector<long long> FramesOf(const engine::AudioClipPtr& clip) const {
        std::vector<long long> out;
        for (const Played& p : played) if (p.clip == clip) out.push_back(p.frame);
        return out;
    }

    // ---- gestures, as TestWorld's but with every frame heard
    bool Tap(const std::string& path) { return Gesture(engine::ScriptOp::Tap, path); }
    void Back() { Gesture(engine::ScriptOp::Back); }
    void Pause() { Gesture(engine::ScriptOp::Pause); }
    void Resume() { Gesture(engine::ScriptOp::Resume); }
    // A screen point of a path's rectangle: its centre moved by `offset` canvas units.
    engine::Vector2 ScreenOf(const std::string& path, engine::Vector2 offset = {}) {
        engine::SceneObject* o = FindAny(path);
        if (!o) return {};
        const engine::RectTransform& rt = *o->GetRectTransform();
        return engine::Canvas::LocalToScreen(rt, rt.GetRect().Center() + offset);
    }
    // Opens catalogue cell `index` as a user would: the main menu's button, then the cell (its
    // ad badge when locked, which unlocks it in the ads' test mode).
    void OpenBomb(int index) {
        if (!collection->isShowing) {
            ASSERT_TRUE(Tap("ScreenSelectMode/btnTimeBomb"));
        }
        Run(1);
        ASSERT_LT(size_t(index), collection->bombList.size());
        propbox::ChoseBombs* cell = collection->bombList[size_t(index)].Get();
        ASSERT_NE(cell, nullptr);
        (cell->Locked() ? cell->btnAds : cell->button)->Press();
        Run(2);
        ASSERT_NE(Bomb(), nullptr) << "no bomb on the detail screen for entry " << index;
    }
    BombSetup* Bomb() const { return detail ? detail->currentBombSetup.Get() : nullptr; }
    std::string Display() const {
        BombSetup* b = Bomb();
        return b && b->text ? b->text->text : "<none>";
    }
    int Events(const std::string& what) const {
        return int(std::count(record.events.begin(), record.events.end(), what));
    }

    // Catalogue entries (bombs.json order) and the paths of their controls.
    static constexpr int kClassic = 0, kDynamite = 1, kC4 = 2, kGrenade = 3, kSeaMine = 4, kClock = 5, kAtomic = 6;
    static std::string BombPath(const char* prefab) { return std::string("ScreenBombDetail/parentTrans/") + prefab; }

    std::vector<Played> played;
    long long Frame() { return E().GetTime().frameCount; }
    propbox::UIManager* ui = nullptr;
    propbox::DataBombUser* settings = nullptr;
    propbox::ScreenBombCollection* collection = nullptr;
    propbox::ScreenBombDetail* detail = nullptr;

private:
    bool Gesture(engine::ScriptOp op, const std::string& path = {}) {
        if (!gestures_ || gesturesEngine_ != &E()) {
            engine::ScriptHost host;
            host.step = [this] { Run(1); };
            gestures_ = std::make_unique<engine::ScriptRunner>(E(), std::move(host));
            gesturesEngine_ = &E();
        }
        engine::ScriptCommand command{};
        command.op = op;
        command.path = path;
        if (gestures_->Run({command}) == 0) return true;
        ADD_FAILURE() << gestures_->Error();
        return false;
    }
    std::unique_ptr<engine::ScriptRunner> gestures_;
    engine::Engine* gesturesEngine_ = nullptr;

    struct Heard {
        engine::AudioSource* source;
        bool playing;
        engine::AudioClipPtr clip;
    };
    std::vector<Heard> heard_;
};

}  // namespace timebomb_tests
