/*
 * Keeps a pool of overlay elements moving and recycles those that leave the view. Update picks the
 * clock and aspect and calls Simulate, which moves each element, lets the subclass adjust it in
 * Step, then asks Gone whether to Respawn it.
 */
#include "engine/world/CameraFilter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"

namespace engine {

// Intensity only changes how many are shown: 160 elements at 0.5 give 80, while the rest are still
// simulated.
int CameraFilter::VisibleCount() const {
    return int(std::lround(float(elements_.size()) * Mathf::Clamp01(intensity)));
}

void CameraFilter::Fill() {
    Random& random = GetSceneObject().GetEngine().GetRandom();
    elements_.resize(size_t(std::max(Capacity(), 0)));
    for (OverlayElement& e : elements_) Respawn(e, random, true);
}

void CameraFilter::Start() { Fill(); }

void CameraFilter::Update() {
    const TimeState& t = GetSceneObject().GetEngine().GetTime();
    const Camera* camera = GetSceneObject().GetComponent<Camera>();
    Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime, camera ? camera->Aspect() : aspect_);
}

bool CameraFilter::Gone(const OverlayElement& e) const {
    // Sizes are in view heights, the view is aspect_ heights wide; slanted or swaying elements
    // get a band beside the view to come back from.
    float marginX = e.size.x / aspect_ + 0.35f, marginY = e.size.y;
    return e.position.y < -marginY || e.position.y > 1 + marginY || e.position.x < -marginX ||
           e.position.x > 1 + marginX;
}

void CameraFilter::Simulate(float dt, float aspect) {
    // A capacity changed at run time rebuilds the whole pool, scattered anew.
    if (elements_.size() != size_t(std::max(Capacity(), 0))) Fill();
    if (aspect > 0) aspect_ = aspect;
    Random& random = GetSceneObject().GetEngine().GetRandom();
    for (OverlayElement& e : elements_) {
        e.phase += dt;
        // Velocity is in view heights but x in view widths: at aspect 0.5625, 0.09 heights become
        // 0.16.
        e.position.x += e.velocity.x * dt / aspect_;
        e.position.y += e.velocity.y * dt;
        Step(e, dt);
        if (Gone(e)) Respawn(e, random, false);
    }
}

}  // namespace engine
