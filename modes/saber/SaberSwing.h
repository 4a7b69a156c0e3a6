// SaberSwing.h — how a swing looks and sounds: the blade tilts towards the swing and comes back,
// a few ghost copies of the blade trail behind it and fade, and the saber's own hum, played a
// little and a lot higher, rises over its hum with the swing's strength (the stronger the swing,
// the more of the higher one) for the length of the swing. Allocates nothing per frame.
#pragma once

#include <array>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class SaberSwing : public engine::Component {
    PROPBOX_TYPE_NAME(SaberSwing)
public:
    static constexpr float kLength = 0.45f;    // seconds of one swing
    static constexpr int kTrailLag = 2;        // frames between two ghosts

    // A ghost copy of one blade: `mirror`, under a trail pivot, is placed as `blade` is in the
    // tilting body; its `sprite` (a child, sized as the blade's glow) is coloured as `colorOf`.
    struct Ghost {
        engine::Handle<engine::Transform> mirror;
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Handle<engine::Transform> blade;
        engine::Handle<engine::SpriteRenderer> colorOf;
        int step = 0;                          // 0: the ghost nearest the blade
    };

    engine::Handle<engine::Transform> body;                // the part that tilts, turning about its origin
    std::vector<engine::Handle<engine::Transform>> trailPivots;   // one per trail step, placed as the body
    std::vector<Ghost> trail;
    static constexpr float kRiseLow = 1.19f, kRiseHigh = 1.5f;   // the rising hums' pitch over the hum
    engine::Handle<engine::AudioSource> riseSource, riseSourceHigh;
    engine::AudioClipPtr riseClip, riseClipHigh;
    float maxTilt = 26;                                    // degrees at full strength

    void SetSaberId(int id);                               // takes that saber's rising hums (made once per id)
    void Begin(float strength, float direction, bool withSound);
    void Stop();                                           // the rising hum ends; the tilt settles
    bool Swinging() const { return active_; }
    float Tilt() const { return angle_; }                  // degrees about z, negative to the right
    float RiseVolume() const;                              // the lower rising hum's; 0 when silent
    float RiseVolumeHigh() const;

    void Update() override;

private:
    void ShowTrail(bool on);
    void Finish();

    bool active_ = false, rising_ = false;
    float t_ = 0, strength_ = 0, direction_ = 1, angle_ = 0;
    std::array<float, 16> history_{};                      // the tilt of recent frames, newest at head_
    int head_ = 0;
};

}  // namespace propbox
