#include "modes/stungun/StunArcs.h"

#include <cmath>

#include "engine/core/Random.h"
#include "modes/stungun/StunGunArt.h"

namespace propbox {

void StunArcs::SetColor(engine::Color c) {
    color = c;
    for (Bolt& b : bolts) Paint(b);
}

void StunArcs::Paint(Bolt& b) {
    if (engine::SpriteRenderer* h = b.halo.Get()) h->color = {color.r, color.g, color.b, b.lit ? 0.9f : 0};
    // The core stays white-hot with a hint of the colour, as a real arc's does.
    if (engine::SpriteRenderer* c = b.core.Get())
        c->color = {0.8f + 0.2f * color.r, 0.8f + 0.2f * color.g, 0.8f + 0.2f * color.b, b.lit ? 1.0f : 0};
}

int StunArcs::LitCount() const {
    int n = 0;
    for (const Bolt& b : bolts) n += b.lit;
    return n;
}

void StunArcs::OnEnable() {
    for (Bolt& b : bolts) {
        b.lit = false;
        Strike(b);
    }
}

void StunArcs::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Bolt& b : bolts) {
        b.left -= dt;
        if (b.left <= 0) Strike(b);
    }
}

void StunArcs::Strike(Bolt& b) {
    engine::Random& rnd = GetSceneObject().GetEngine().GetRandom();
    engine::Transform* place = b.place.Get();
    if (!place || electrodes.empty()) return;
    // Now and then a bolt stays dark for a moment, so the arcs flicker rather than hum.
    if (b.lit && rnd.Value() < darkChance) {
        b.lit = false;
        b.left = rnd.Range(0.01f, 0.04f);
        Paint(b);
        return;
    }
    const int n = int(electrodes.size()), i = rnd.Range(0, n);
    engine::Vector2 from = electrodes[size_t(i)], to;
    const float kind = rnd.Value();
    if (kind < 0.3f && n > 1) {
        // Electrode to electrode, over the gap: any other one.
        int j = rnd.Range(0, n - 1);
        if (j >= i) ++j;
        to = electrodes[size_t(j)];
    } else if (kind < 0.55f) {
        // Across the whole head, from one side to the other and a little past it.
        const bool rightward = rnd.Value() < 0.5f;
        const float over = rnd.Range(0.0f, 0.15f) * head.width;
        from = {rightward ? head.x - over : head.x + head.width + over, rnd.Range(head.y, head.y + head.height)};
        to = {rightward ? head.x + head.width + over : head.x - over, rnd.Range(head.y, head.y + head.height)};
    } else {
        // Out past the electrodes: up and to the sides, as far as `reach`.
        const float angle = rnd.Range(10.0f, 170.0f) * engine::Mathf::Deg2Rad;
        to = from + engine::Vector2{std::cos(angle), std::sin(angle)} * (rnd.Range(0.45f, 1.0f) * reach);
    }
    const engine::Vector2 d = to - from;
    const float len = std::max(d.Magnitude(), 0.05f);
    place->SetLocalPosition({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, 0});
    place->SetLocalRotation(engine::Quaternion::AngleAxis(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg, {0, 0, 1}));
    // Thicker or thinner, forking to one side or the other.
    const float thick = rnd.Range(0.55f, 1.0f) * (rnd.Value() < 0.5f ? -1.0f : 1.0f);
    place->SetLocalScale({len / boltLength, thick, 1});
    const int variant = rnd.Range(0, StunGunArt::kLightningVariants);
    if (engine::SpriteRenderer* h = b.halo.Get()) h->sprite = StunGunArt::Lightning(variant, false);
    if (engine::SpriteRenderer* c = b.core.Get()) c->sprite = StunGunArt::Lightning(variant, true);
    b.lit = true;
    b.left = rnd.Range(minLife, maxLife);
    Paint(b);
    // Sparks fly where it lands.
    if (engine::ParticleSystem* sparks = strikeSparks.Get()) {
        const engine::Transform* frame = place->Parent();
        sparks->GetTransform().SetPosition(frame ? frame->TransformPoint({to.x, to.y, 0}) : engine::Vector3{to.x, to.y, 0});
        sparks->Emit(2);
    }
}

}  // namespace propbox
