#include "audio/CameraShake.h"

namespace propbox {

void CameraShake::Shake(float duration, float power) {
    originPos = GetTransform().Position();
    shakeDuration = duration;
    shakePower = power;
    shakeFadeTime = duration > 0 ? power / duration : power;
}

void CameraShake::LateUpdate() {
    if (shakeDuration <= 0) return;
    float dt = engine::Time::DeltaTime();
    shakeDuration -= dt;
    auto& rnd = GetSceneObject().GetEngine().GetRandom();
    float r1 = rnd.Range(-1.0f, 1.0f), r2 = rnd.Range(-1.0f, 1.0f);
    GetTransform().SetPosition(GetTransform().Position() + engine::Vector3{r1 * shakePower, r2 * shakePower, 0});
    shakePower = engine::Mathf::MoveTowards(shakePower, 0, shakeFadeTime * dt);
    // Rounding can leave a sliver of power when the time runs out; the shake ends anyway.
    if (shakePower <= 0 || shakeDuration <= 0) GetTransform().SetPosition(originPos);
}

}  // namespace propbox
