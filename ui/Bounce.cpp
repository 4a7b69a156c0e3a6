/*
 * Squash-and-stretch tween sequences that open and close a popup panel.
 */
#include "ui/Bounce.h"

#include "engine/core/Tweens.h"

namespace propbox {

void BounceIn(engine::Transform& panel) {
    // Ends a bounce still running, so that two sequences do not scale the panel at once.
    engine::Tweens::Kill(panel);
    // Only x starts at 0, so the panel opens sideways at full height.
    panel.SetLocalScale({0, 1, 1});
    engine::Tweens::NewSequence(panel)
        .Append(engine::Tweens::Scale(panel, 1.25f, 0.25f))
        .Append(engine::Tweens::Scale(panel, 0.75f, 0.25f))
        .Append(engine::Tweens::Scale(panel, 1.0f, 0.25f))
        .SetTarget(panel);
}

// `done` runs after 0.25 + 0.25 + 0.15 = 0.65 s.
void BounceOut(engine::Transform& panel, std::function<void()> done) {
    engine::Tweens::Kill(panel);
    engine::Tweens::NewSequence(panel)
        .Append(engine::Tweens::Scale(panel, 0.75f, 0.25f))
        .Append(engine::Tweens::Scale(panel, 1.25f, 0.25f))
        .Append(engine::Tweens::Scale(panel, engine::Vector3{0, 1, 1}, 0.15f))
        .AppendCallback(std::move(done))
        .SetTarget(panel);
}

}  // namespace propbox
