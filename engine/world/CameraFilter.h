// CameraFilter.h — base of the full-screen overlays on a camera (rain, fog and smoke, snow): a
// fixed pool of elements simulated in viewport space that the renderer draws over the world,
// above a wash of colour. Intensity 0–1 sets how many elements show and how strong the wash is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Random;

// Position in viewport units (0–1, origin bottom-left); size and velocity in units of the
// view height per second, so round things stay round.
struct OverlayElement {
    Vector2 position, velocity, size;
    float alpha = 1, phase = 0;
};

enum class OverlayStyle {
    Streaks,    // a line from the position along the velocity, size.y long and size.x thick
    SoftDots,   // a soft round blob of size.x × size.y centred on the position
};

class CameraFilter : public Component {
public:
    float intensity = 1;
    Color color{1, 1, 1, 1};        // of the elements
    Color washColor{0, 0, 0, 0};    // full-screen tint, its alpha scaled by intensity
    bool unscaledTime = false;

    virtual OverlayStyle Style() const = 0;
    const std::vector<OverlayElement>& Elements() const { return elements_; }
    int VisibleCount() const;       // the first VisibleCount() elements are drawn
    void Simulate(float dt, float aspect);   // aspect: view width / height

    void Start() override;
    void Update() override;
    // The weather moves while it shows.
    double NextFrameNeeded() const override { return intensity > 0 ? 0 : kNoFrameNeeded; }

protected:
    virtual int Capacity() const = 0;
    // Places an element anew: anywhere on screen at the start, or at its entry edge later.
    virtual void Respawn(OverlayElement& e, Random& random, bool anywhere) = 0;
    virtual void Step(OverlayElement& e, float dt) { (void)e; (void)dt; }
    virtual bool Gone(const OverlayElement& e) const;   // left the view: respawn it

private:
    void Fill();
    std::vector<OverlayElement> elements_;
    float aspect_ = 9.0f / 16.0f;
};

}  // namespace engine
