/*
 * Emits, moves and retires particles held in one vector. Play resets the cycle, and Update feeds
 * the frame's delta to Simulate, which first ages and moves the live particles and then emits new
 * ones by rate and by bursts. Both ways, like Emit, end in EmitOne, which enforces maxParticles.
 */
#include "engine/world/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
float Pick(Random& random, ParticleRange r) { return r.min == r.max ? r.min : random.Range(r.min, r.max); }
}  // namespace

void ParticleSystem::Start() {
    Reserve();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const TimeState& t = GetSceneObject().GetEngine().GetTime();
    Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Reserve() {
    if (maxParticles > 0 && particles_.capacity() < size_t(maxParticles)) particles_.reserve(size_t(maxParticles));
}

void ParticleSystem::Play() {
    Reserve();
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Reserve();
    Random& random = GetSceneObject().GetEngine().GetRandom();
    for (int i = 0; i < count; ++i) EmitOne(random);
}

void ParticleSystem::EmitOne(Random& random) {
    // At the cap a new particle is dropped, not queued for later.
    if (int(particles_.size()) >= maxParticles) return;
    float base = std::atan2(direction.y, direction.x);
    float half = spread * 0.5f * Mathf::Deg2Rad;
    float heading = base + (half > 0 ? random.Range(-half, half) : 0.0f);
    Vector3 offset{};
    if (shape == ParticleShape::Circle) {
        float angle = random.Range(0.0f, 2 * Mathf::Pi);
        // The square root spreads births evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        float r = radius * std::sqrt(random.Value());
        offset = {std::cos(angle) * r, std::sin(angle) * r, 0};
        heading = angle;
    } else if (shape == ParticleShape::Cone && radius > 0) {
        float across = random.Range(-radius, radius);
        // Shifts the birth point at right angles to the direction: for (0, 1) the base runs along
        // x.
        offset = {-std::sin(base) * across, std::cos(base) * across, 0};
    }
    float speed = Pick(random, startSpeed);
    Vector3 localVelocity{std::cos(heading) * speed, std::sin(heading) * speed, 0};

    Particle p;
    if (worldSpace) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(localVelocity);
    } else {
        p.position = offset;
        p.velocity = localVelocity;
    }
    // The floor keeps the age / lifetime division in SizeOf and ColorOf valid when a lifetime of
    // zero is picked.
    p.lifetime = std::max(Pick(random, startLifetime), 1e-4f);
    p.size = Pick(random, startSize);
    p.color = startColor;
    particles_.push_back(p);
}

// The range includes `from` and excludes `to`, so back-to-back frames fire a burst on their shared
// boundary once.
void ParticleSystem::FireBursts(float from, float to) {
    if (bursts.empty()) return;
    Random& random = GetSceneObject().GetEngine().GetRandom();
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to)
            for (int i = 0; i < b.count; ++i) EmitOne(random);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    Vector3 g{gravity.x, gravity.y, 0};
    // Local particles need the world-space gravity turned into the emitter's space, or it would
    // rotate with the object.
    if (!worldSpace) g = GetTransform().Rotation().Inverse() * g;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle, so order is not kept. The index stays put
            // because the moved particle has not been advanced yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_ || dt == 0) return;

    float cycle = std::max(duration, 1e-3f);
    float from = cycleTime_, to = cycleTime_ + dt;
    float emitting = dt;
    if (!looping && to >= cycle) {
        // The last frame emits only for the time left: at 0.95 of a 1 second cycle, a 0.1 step
        // counts as 0.05.
        emitting = cycle - from;
        to = cycle;
        playing_ = false;
    }
    // Fractions carry over between frames: 10 per second at 60 frames adds about 0.167 each, so
    // one is born every sixth frame.
    emitCarry_ += rateOverTime * std::max(emitting, 0.0f);
    // The small allowance keeps a rate that divides the frame exactly from losing one to rounding.
    int due = int(std::floor(emitCarry_ + 1e-4f));
    if (due > 0) {
        emitCarry_ -= float(due);
        Random& random = GetSceneObject().GetEngine().GetRandom();
        for (int i = 0; i < due; ++i) EmitOne(random);
    }
    // Each wrap fires the rest of the old cycle, then starts again at 0: from 0.9 to 1.2 with a 1
    // second cycle covers 0.9–1, then 0–0.2. A long step may wrap several times.
    while (to >= cycle && looping) {
        FireBursts(from, cycle);
        from = 0;
        to -= cycle;
    }
    FireBursts(from, to);
    cycleTime_ = to;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Mathf::LerpUnclamped(sizeOverLifeStart, sizeOverLifeEnd, Mathf::Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    c.a *= Mathf::LerpUnclamped(alphaOverLifeStart, alphaOverLifeEnd, Mathf::Clamp01(p.age / p.lifetime));
    return c;
}

}  // namespace engine
