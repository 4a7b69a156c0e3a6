// ShineEffect.h — a bright band that sweeps once across its element, left to right, on
// unscaled time; Play() restarts it, loop repeats it after loopDelay. The band is a child Image
// ("ShineBand", leaning by angle) in a stretched clipping child ("ShineMask").
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class RectTransform;

class ShineEffect : public Component {
public:
    float duration = 0.6f;        // seconds per sweep
    float bandWidth = 0.3f;       // share of the element's width
    float angle = 20;             // degrees the band leans from upright
    Color color{1, 1, 1, 0.6f};
    bool loop = false;
    float loopDelay = 1.0f;       // seconds between looping sweeps
    bool playOnEnable = false;

    void Play();                  // from the start, even mid-sweep
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Progress() const;       // 0–1 through the current sweep
    Image* Band() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Every frame of a sweep; between looping sweeps, at the next one.
    double NextFrameNeeded() const override {
        if (!playing_) return kNoFrameNeeded;
        return waiting_ ? std::max(0.0, double(loopDelay) - double(elapsed_)) : 0.0;
    }

private:
    bool Build();
    void Apply();

    Handle<RectTransform> mask_;
    Handle<Image> band_;
    bool playing_ = false, waiting_ = false;
    float elapsed_ = 0;
};

}  // namespace engine
