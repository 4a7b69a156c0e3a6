// RecipeParts.h — short constructors of the parts recipes are made of (envelopes, filters, noise
// and tone layers), for code that builds recipes, such as the blocks an app registers.
#pragma once

#include "engine/audio/Synth.h"

#include <utility>
#include <vector>

namespace engine::synth {

// Decays 60 dB over `decay` seconds after `attack`, then releases.
inline Envelope ExponentialEnvelope(double attack, double decay, double release = 0.005) {
    Envelope env;
    env.shape = Envelope::Shape::Exponential;
    env.attack = attack;
    env.decay = decay;
    env.release = release;
    return env;
}

// Full level at once and to the end: for loops.
inline Envelope FlatEnvelope() {
    Envelope env;
    env.attack = 0.0;
    env.release = 0.0;
    return env;
}

inline Filter MakeFilter(Filter::Type type, Curve cutoff, double q = 0.707, bool onePole = false) {
    Filter filter;
    filter.type = type;
    filter.cutoff = std::move(cutoff);
    filter.q = q;
    filter.onePole = onePole;
    return filter;
}

inline Layer NoiseLayer(Wave wave, Envelope env, std::vector<Filter> filters, double gainDb, uint32_t seed) {
    Layer layer;
    layer.wave = wave;
    layer.env = env;
    layer.filters = std::move(filters);
    layer.gainDb = gainDb;
    layer.seed = seed;
    return layer;
}

inline Layer ToneLayer(Wave wave, Curve freq, Envelope env, double gainDb) {
    Layer layer;
    layer.wave = wave;
    layer.freq = std::move(freq);
    layer.env = env;
    layer.gainDb = gainDb;
    return layer;
}

}  // namespace engine::synth
