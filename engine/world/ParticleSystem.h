// ParticleSystem.h — a simple emitter: particles born at a rate and in bursts from a point,
// circle or cone, moving in a direction with spread under gravity, shrinking or fading over
// their life. Simulated in Update on the engine's clock and Random; allocation-free once warm.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace engine {

class Random;

// A value picked uniformly between min and max for each particle; one number sets both.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;   // seconds into each cycle
    int count = 0;
};

enum class ParticleShape {
    Point,    // at the emitter, heading along `direction` ± spread / 2
    Circle,   // anywhere in a disc of `radius`, heading outwards from its centre
    Cone,     // across a base of width 2 × `radius` facing `direction`, heading ± spread / 2
};

struct Particle {
    Vector3 position;   // world space, or the emitter's local space without worldSpace
    Vector3 velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    float duration = 1;                // length of one emission cycle in seconds
    bool looping = false;
    bool playOnAwake = true;           // plays at its first frame
    bool worldSpace = true;            // emitted particles stay where they were born
    bool unscaledTime = false;
    Color startColor{1, 1, 1, 1};
    ParticleRange startSize{0.1f};     // world units
    ParticleRange startSpeed{1};       // world units per second
    ParticleRange startLifetime{1};    // seconds
    float rateOverTime = 10;           // particles per second while playing
    std::vector<ParticleBurst> bursts;
    Vector2 direction{0, 1};           // in the emitter's local space
    float spread = 30;                 // full angle in degrees (360: every direction)
    ParticleShape shape = ParticleShape::Point;
    float radius = 0;
    Vector2 gravity{0, 0};             // world units per second², in world space
    float sizeOverLifeStart = 1, sizeOverLifeEnd = 1;     // multipliers of the start size
    float alphaOverLifeStart = 1, alphaOverLifeEnd = 1;   // multipliers of the start alpha
    int maxParticles = 100;
    Sprite sprite;                     // empty: a soft round dot
    int sortingOrder = 0;

    void Play();                       // restarts the cycle; live particles carry on
    void Stop(bool clear = false);     // stops emitting; live particles finish unless cleared
    void Clear();                      // removes every live particle
    void Emit(int count);              // emits at once, whether playing or not
    bool IsPlaying() const { return playing_; }      // within an emission cycle
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Current size and colour of a particle, with the over-life curves applied.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Advances by `dt` seconds (Update calls it with the frame's delta).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return IsAlive() ? 0 : kNoFrameNeeded; }

private:
    void EmitOne(Random& random);
    void Reserve();
    void FireBursts(float from, float to);   // bursts with from < time <= to
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0, emitCarry_ = 0;
};

}  // namespace engine
