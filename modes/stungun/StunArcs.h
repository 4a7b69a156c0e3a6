// StunArcs.h — the lightning of a discharge: bright branching bolts that strike across the
// whole head of the gun and out past its electrodes, each for a few hundredths of a second
// before it strikes somewhere else, in the picked colour round a white-hot core, throwing
// sparks where they land. Lives under the gun's discharge effect, so it runs only while that
// shows; allocation-free.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class StunArcs : public engine::Component {
    PROPBOX_TYPE_NAME(StunArcs)
public:
    // One bolt on screen: its glow and its core, drawn from the same lightning picture.
    struct Bolt {
        engine::Handle<engine::Transform> place;
        engine::Handle<engine::SpriteRenderer> halo, core;
        float left = 0;          // seconds until it strikes again
        bool lit = false;
    };
    std::vector<Bolt> bolts;                        // authored
    std::vector<engine::Vector2> electrodes;        // authored: where the bolts leave from (local units)
    engine::Rect head{};                            // authored: the gun's head, which bolts cross (local units)
    float reach = 1;                                // authored: how far past the electrodes a bolt may jump
    float boltLength = 1;                           // local units a lightning picture spans at scale 1
    engine::Handle<engine::ParticleSystem> strikeSparks;   // authored: thrown where a bolt lands
    engine::Color color{1, 1, 1, 1};
    float minLife = 0.03f, maxLife = 0.09f;         // seconds a strike shows
    float darkChance = 0.25f;                       // a bolt goes dark for a moment now and then

    void SetColor(engine::Color c);                 // the halo takes it, the core a touch of it
    int LitCount() const;

    void OnEnable() override;                       // every bolt strikes at once
    void Update() override;

private:
    void Strike(Bolt& bolt);
    void Paint(Bolt& bolt);
};

}  // namespace propbox
