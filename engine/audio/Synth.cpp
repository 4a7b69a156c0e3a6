/*
 * Turns a Recipe into one buffer of float samples at kRate. A music recipe is built part by part
 * on a circular timeline, so notes ringing past the end wrap to the start. Any other recipe has
 * its layers expanded into Instances, with the scatter choices already drawn, and RenderInstance
 * adds each into the shared output in short blocks: wave, filters, envelope, drive. The result is
 * then cut into a loop or faded at its edges, and scaled to its peak level last. Random values
 * come from seeds held in the recipe, so equal recipes give equal samples; a recipe that cannot be
 * rendered throws RecipeError.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kRate = Synth::kRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Also the size of the block array in RenderInstance, so no block may be longer than this.
constexpr int kControl = 64;          // most frames between updates of pitch, cutoff and level
constexpr double kMaxSeconds = 120.0; // longest clip a recipe may ask for
constexpr double kLoopLead = 0.02;    // rendered before a loop's cut so attacks stay outside
constexpr double kLoopSearch = 0.01;  // how far a loop's cut may move to find a zero crossing

// Decibels of amplitude, not power: 20 dB is a factor of 10 and -6 dB about 0.5.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Rounds to the nearest frame, so a product that lands a hair under a whole frame does not lose
// it.
int64_t SecondsToFrames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// A 32-bit xorshift generator. Its sequence depends on the seed and the number of draws alone, so
// adding, dropping or reordering draws changes every value that follows.
class Rng {
public:
    // The multiplication spreads neighbouring seeds far apart, so layers seeded 1 and 2 do not
    // start out alike.
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Zero is the one state xorshift cannot leave: every later draw would be 0 too.
        if (state_ == 0) state_ = 1;
    }
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215/16777216,
    // so Signed can narrow to float without rounding up to 1.
    double Uniform() { return (NextBits() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    float Signed() { return static_cast<float>(Uniform() * 2.0 - 1.0); }  // [-1, 1)

private:
    uint32_t state_;
};

// One filter at work on one instance: coefficients plus the memory of past samples. SetCutoff
// replaces the coefficients and keeps the memory, so a cutoff may move between Process calls
// without restarting the filter. The Filter is held by reference and must outlive this object.
class FilterState {
public:
    explicit FilterState(const Filter& filter) : filter_(filter) {}

    void SetCutoff(double hz) {
        // Keeps the cutoff below half the sample rate, where these formulas stop making sense, and
        // above zero, where a low pass would let nothing through.
        hz = std::clamp(hz, 10.0, 0.45 * kRate);
        if (filter_.onePole) {
            // The share of each new sample that enters the running average; the rest of the
            // average is kept. The q setting plays no part in this form.
            a_ = 1.0 - std::exp(-kTwoPi * hz / kRate);
            return;
        }
        const double w = kTwoPi * hz / kRate;
        const double cosw = std::cos(w);
        // A higher q gives a smaller alpha and a sharper resonance; the floor of 0.05 prevents a
        // division by zero. Everything below is divided by a0, so Process needs no division.
        const double alpha = std::sin(w) / (2.0 * std::max(0.05, filter_.q));
        const double a0 = 1.0 + alpha;
        switch (filter_.type) {
        case Filter::Type::LowPass:
            // At zero frequency the b terms sum to 2(1 - cosw)/a0 and the recursion's terms, 1 +
            // a1_ + a2_, to the same, so low tones pass at gain 1.
            b0_ = b2_ = (1.0 - cosw) / 2.0 / a0;
            b1_ = (1.0 - cosw) / a0;
            break;
        case Filter::Type::HighPass:
            b0_ = b2_ = (1.0 + cosw) / 2.0 / a0;
            b1_ = -(1.0 + cosw) / a0;
            break;
        case Filter::Type::BandPass:
            b0_ = alpha / a0;
            b1_ = 0.0;
            b2_ = -alpha / a0;
            break;
        }
        a1_ = -2.0 * cosw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    // Both forms keep one multiply and one add between a sample and the next, the recursion's
    // critical path.
    void Process(float* samples, int n) {
        if (filter_.onePole) {
            const double keep = 1.0 - a_;
            for (int i = 0; i < n; ++i) {
                const double x = samples[i];
                const double low = a_ * x + keep * z1_;
                double y = low;
                if (filter_.type == Filter::Type::HighPass) {
                    // What the low pass removes is the high pass.
                    y = x - low;
                } else if (filter_.type == Filter::Type::BandPass) {
                    // A second low pass at the same cutoff runs over the first one's output;
                    // subtracting it takes out the lowest tones and leaves a band.
                    z2_ = a_ * low + keep * z2_;
                    y = low - z2_;
                }
                z1_ = low;
                samples[i] = static_cast<float>(y);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {  // direct form I
            const double x = samples[i];
            // The brackets hold all that is known before the previous output is ready, so only the
            // a1_ term waits for it. Regrouping the sum would lengthen that chain.
            const double y = (b0_ * x + b1_ * x1_ + b2_ * x2_ - a2_ * y2_) - a1_ * y1_;
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            samples[i] = static_cast<float>(y);
        }
    }

    const Filter& Settings() const { return filter_; }

private:
    const Filter& filter_;
    double a_ = 1.0, b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;                       // one-pole states
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0; // biquad history
};

// The level at time t as if the gate stayed open: a linear rise over the attack, then the shape,
// timed from the attack's end. EnvelopeAt adds the release.
double EnvelopeLevel(const Envelope& env, double t) {
    const double attackLevel = env.attack > 0.0 && t < env.attack ? t / env.attack : 1.0;
    if (t < env.attack) return attackLevel;
    const double after = t - std::max(0.0, env.attack);
    switch (env.shape) {
    case Envelope::Shape::Flat:
        return 1.0;
    case Envelope::Shape::Adsr:
        // With sustain 0.5 and decay 0.2 s, the level 0.1 s after the attack is 1 - 0.5 * 0.1 /
        // 0.2 = 0.75. A decay of zero goes straight to the sustain level.
        if (env.decay > 0.0 && after < env.decay) return 1.0 - (1.0 - env.sustain) * after / env.decay;
        return env.sustain;
    case Envelope::Shape::Exponential:
        // exp(-6.907755) is 0.001, so decay is the time taken to fall by 60 dB, not to reach
        // silence.
        return env.decay > 0.0 ? std::exp(-6.907755 * after / env.decay) : 0.0;
    }
    return 1.0;
}

// The release falls in a straight line from whatever level the gate's end finds. A gate that
// closes halfway through the attack releases from 0.5, not from 1, so the level does not jump.
double EnvelopeAt(const Envelope& env, double t, double gate) {
    if (t < gate) return EnvelopeLevel(env, t);
    if (env.release <= 0.0) return 0.0;
    return EnvelopeLevel(env, gate) * std::max(0.0, 1.0 - (t - gate) / env.release);
}

// At x = 3 the fraction is 3 * 36 / 108 = 1 with zero slope, so the clamp joins the curve without
// a corner. Near zero the slope is 1 and quiet input passes almost unchanged.
float SoftClip(float x) {  // tanh-like, exact enough for a coloured distortion
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

// One sounding of a layer with everything random already chosen.
struct Instance {
    // Seconds from the start of the sound. RenderMusic leaves it at 0 and places the finished note
    // itself.
    double start = 0.0;
    // Seconds from the start until the release begins.
    double gate = 0.0;
    std::vector<double> pitchScales{1.0};  // multiply the layer's frequency curve
    // A linear factor, applied on top of the layer's gainDb.
    double level = 1.0;
    // Stretches the decay of an exponential envelope; the other shapes ignore it.
    double decayScale = 1.0;
    uint32_t seed = 1;
};

// Gate plus release, rounded up, with one frame to spare. RenderInstance stops here, and
// RenderMusic sizes its note buffer by it, so both must use the same formula.
int64_t InstanceFrames(const Layer& layer, const Instance& instance) {
    return static_cast<int64_t>(std::ceil((instance.gate + layer.env.release) * kRate)) + 1;
}

struct Oscillator {
    uint32_t phase;  // a full cycle is 2^32, so the phase wraps by itself
    double ratio;    // to the layer's frequency
};

constexpr double kPhaseUnit = 4294967296.0;  // 2^32

// Dropping the low 8 bits leaves a value a float holds exactly; converting all 32 could round up
// to 1. The top bit is clear after the shift, so the signed cast does not change the value.
float PhaseToUnit(uint32_t phase) {  // [0, 1), exact to 24 bits
    return static_cast<float>(static_cast<int32_t>(phase >> 8)) * (1.0f / 16777216.0f);
}

// A saw wave whose jump is band-limited by a polynomial step (PolyBLEP). Each correction is
// zero outside one step of the jump; the clamps are written with fabs, which unlike a compare
// lets the oscillator loops vectorise.
float BandLimitedSaw(float t, float invDt) {
    const float after = t * invDt - 1.0f;             // below 0 just after the jump
    const float before = (t - 1.0f) * invDt + 1.0f;   // above 0 just before it
    // This is min(after, 0), and b is max(before, 0). With a step of 0.1 and t = 0.05, after is
    // -0.5 and the saw's -0.9 becomes -0.65. Right at the jump the corrected value is 0 from both
    // sides.
    const float a = 0.5f * (after - std::fabs(after));
    const float b = 0.5f * (before + std::fabs(before));
    return 2.0f * t - 1.0f + a * a - b * b;
}

// sin(2 pi u) for u in [-0.5, 0.5): a Taylor series to the 15th power (error under 1e-6).
float FastSine(float u) {
    // Evaluated from the highest power down. The error bound holds only inside the stated range,
    // so callers must pass a wrapped phase.
    const float y = u * 6.2831853f;
    const float y2 = y * y;
    float r = -7.6471637e-13f;              // -1/15!
    r = r * y2 + 1.6059044e-10f;            //  1/13!
    r = r * y2 - 2.5052108e-8f;             // -1/11!
    r = r * y2 + 2.7557319e-6f;             //  1/9!
    r = r * y2 - 1.9841270e-4f;             // -1/7!
    r = r * y2 + 8.3333333e-3f;             //  1/5!
    r = r * y2 - 1.6666667e-1f;             // -1/3!
    return y + y * y2 * r;
}

// Writes the sum of the oscillators into block[0, n), scaled so that unison and chords keep
// about the level of one oscillator.
template <Wave kWave>
void AddOscillators(std::vector<Oscillator>& oscillators, double hz, double duty, float* block, int n) {
    std::fill(block, block + n, 0.0f);
    // For a duty of 0.25 the shift is 0.75 of a cycle and the offset -0.5. The two saws differ by
    // 1.5 in the first quarter and by -0.5 after it, which gives levels of 1 and -1.
    const uint32_t dutyShift = static_cast<uint32_t>((1.0 - duty) * kPhaseUnit);
    const float dutyOffset = static_cast<float>(2.0 * duty - 1.0);
    for (Oscillator& osc : oscillators) {
        // Holds the pitch under half the sample rate; a higher one would fold back as a lower
        // tone.
        const double step = std::min(0.49, hz * osc.ratio / kRate);
        const uint32_t increment = static_cast<uint32_t>(step * kPhaseUnit);
        // The floor avoids a division by zero when the pitch is 0.
        const float invDt = 1.0f / std::max(1e-7f, static_cast<float>(step));
        const uint32_t phase = osc.phase;
        for (int i = 0; i < n; ++i) {
            // Computed from i instead of added up, so no pass depends on the one before and the
            // loop can vectorise. Unsigned overflow wraps the phase at a full cycle.
            const uint32_t p = phase + increment * static_cast<uint32_t>(i);
            float v;
            if constexpr (kWave == Wave::Sine) {
                // The phase read as signed is the cycle position in [-0.5, 0.5).
                v = FastSine(static_cast<float>(static_cast<int32_t>(p)) * (1.0f / 4294967296.0f));
            } else if constexpr (kWave == Wave::Saw) {
                v = BandLimitedSaw(PhaseToUnit(p), invDt);
            } else if constexpr (kWave == Wave::Square) {
                // The difference of two saws, one shifted by the duty cycle.
                v = BandLimitedSaw(PhaseToUnit(p + dutyShift), invDt) - BandLimitedSaw(PhaseToUnit(p), invDt) + dutyOffset;
            } else {  // triangle, starting at 0 and rising
                // A quarter cycle ahead, so the wave starts at 0: phase 0 gives 1 - 4 * 0.25 = 0,
                // phase 0.25 gives 1 and phase 0.75 gives -1.
                const float quarter = PhaseToUnit(p + 0x40000000u);
                v = 1.0f - 4.0f * std::fabs(quarter - 0.5f);
            }
            block[i] += v;
        }
        // Uses the same integer increment as the loop, so the next block continues exactly where
        // this one ends.
        osc.phase = phase + increment * static_cast<uint32_t>(n);
    }
    if (oscillators.size() > 1) {
        // Waves with unrelated phases add in power, not amplitude, so four of them are scaled by
        // 0.5.
        const float norm = 1.0f / std::sqrt(static_cast<float>(oscillators.size()));
        for (int i = 0; i < n; ++i) block[i] *= norm;
    }
}

// Adds the instance into out[0, frames).
void RenderInstance(const Layer& layer, const Instance& instance, float* out, int64_t frames) {
    // One stream serves both the oscillator phases and the noise samples, drawn in that order.
    Rng rng(instance.seed);
    std::vector<Oscillator> oscillators;
    const int unison = std::max(1, layer.unison);
    for (double scale : instance.pitchScales) {
        for (int u = 0; u < unison; ++u) {
            // detune is the full width in cents: three voices at 20 cents sit at -10, 0 and +10. A
            // single voice stays on pitch, which also avoids dividing by zero.
            const double spread = unison > 1 ? layer.detune * (static_cast<double>(u) / (unison - 1) - 0.5) : 0.0;
            // A lone oscillator starts at phase 0, where sine and triangle are silent, so they
            // begin without a click. Several get random phases, so that their peaks do not all
            // line up at the start.
            const uint32_t phase = unison > 1 || instance.pitchScales.size() > 1 ? rng.NextBits() : 0u;
            oscillators.push_back({phase, scale * std::pow(2.0, spread / 1200.0)});
        }
    }

    // Each instance gets its own filter memory, so overlapping soundings of one layer do not
    // disturb each other.
    std::vector<FilterState> filters;
    filters.reserve(layer.filters.size());
    for (const Filter& filter : layer.filters) filters.emplace_back(filter);

    Envelope env = layer.env;
    if (env.shape == Envelope::Shape::Exponential) env.decay *= instance.decayScale;
    const double gate = instance.gate;
    const float gain = static_cast<float>(DbToGain(layer.gainDb) * instance.level);
    const float driveK = static_cast<float>(1.0 + 8.0 * std::max(0.0, layer.drive));
    // Scales the curve so that an input of 1 still comes out as 1 however hard the drive. A drive
    // of 0.25 gives driveK = 3, where SoftClip is exactly 1.
    const float driveNorm = 1.0f / SoftClip(driveK);
    // density counts clicks per second; this is the chance that one starts on a given frame.
    const double clickChance = layer.density / kRate;
    // A click falls to 1/e of its size in 0.4 ms.
    const float clickDecay = static_cast<float>(std::exp(-1.0 / (0.0004 * kRate)));
    float pink0 = 0.0f, pink1 = 0.0f, pink2 = 0.0f, crackle = 0.0f;

    auto level = [&](double t) {
        double value = EnvelopeAt(env, t, gate);
        // Tremolo only lowers the level: the factor is 1 at t = 0 and 1 - depth half a cycle
        // later.
        if (layer.tremolo.depth > 0.0) {
            value *= 1.0 - layer.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremolo.rate * t));
        }
        return static_cast<float>(value);
    };

    // A sound that outlasts the buffer is cut at its end.
    const int64_t total = std::min(frames, InstanceFrames(layer, instance));
    // Levels are interpolated linearly between control points, so blocks end where the
    // envelope changes stage and shrink where it, or the vibrato, moves fast.
    int maxBlock = kControl;
    // At least 48 blocks per decay, unless the floor below applies, so the straight pieces span
    // about 60 / 48 = 1.25 dB each and follow the curve closely.
    if (env.shape == Envelope::Shape::Exponential) maxBlock = std::min(maxBlock, static_cast<int>(env.decay * kRate / 48.0));
    if (layer.vibrato.depth != 0.0 && layer.vibrato.rate > 0.0) maxBlock = std::min(maxBlock, static_cast<int>(kRate / layer.vibrato.rate / 32.0));
    if (layer.tremolo.depth != 0.0 && layer.tremolo.rate > 0.0) maxBlock = std::min(maxBlock, static_cast<int>(kRate / layer.tremolo.rate / 32.0));
    // A very short decay or fast wobble would give a block of 0 frames, and the loop below would
    // never advance.
    maxBlock = std::max(4, maxBlock);
    // Without a stop at these frames a ramp would cut across the corner between two stages. An
    // attack ending at frame 40 makes the first block 40 frames long even if 64 are allowed.
    const int64_t edges[] = {SecondsToFrames(env.attack),
                             SecondsToFrames(env.attack + (env.shape == Envelope::Shape::Adsr ? env.decay : 0.0)),
                             SecondsToFrames(gate)};
    std::array<float, kControl> block{};
    float nextLevel = level(0.0);
    for (int64_t b = 0; b < total;) {
        int64_t end = std::min(total, b + maxBlock);
        for (int64_t edge : edges) {
            if (edge > b && edge < end) end = edge;
        }
        const int n = static_cast<int>(end - b);
        const double t0 = static_cast<double>(b) / kRate;
        const double t1 = static_cast<double>(end) / kRate;

        // Pitch is read once, at the block's start, and held through it.
        double hz = layer.freq.At(t0, gate);
        if (layer.vibrato.depth != 0.0) {
            // Vibrato depth is in semitones: a depth of 1 swings the pitch by a semitone each way.
            hz *= std::pow(2.0, layer.vibrato.depth / 12.0 * std::sin(kTwoPi * layer.vibrato.rate * t0));
        }
        // The wave is picked once per block, outside the sample loops, so each loop is compiled
        // for one wave and has no branch on it.
        switch (layer.wave) {
        case Wave::Sine: AddOscillators<Wave::Sine>(oscillators, hz, layer.duty, block.data(), n); break;
        case Wave::Square: AddOscillators<Wave::Square>(oscillators, hz, layer.duty, block.data(), n); break;
        case Wave::Saw: AddOscillators<Wave::Saw>(oscillators, hz, layer.duty, block.data(), n); break;
        case Wave::Triangle: AddOscillators<Wave::Triangle>(oscillators, hz, layer.duty, block.data(), n); break;
        case Wave::Noise:
            for (int i = 0; i < n; ++i) block[static_cast<size_t>(i)] = rng.Signed();
            break;
        case Wave::Pink:
            for (int i = 0; i < n; ++i) {  // three-pole approximation of a -3 dB/octave slope
                const float white = rng.Signed();
                pink0 = 0.99765f * pink0 + white * 0.0990460f;
                pink1 = 0.96300f * pink1 + white * 0.2965164f;
                pink2 = 0.57000f * pink2 + white * 1.0526913f;
                block[static_cast<size_t>(i)] = (pink0 + pink1 + pink2 + white * 0.1848f) * 0.25f;
            }
            break;
        case Wave::Crackle:
            for (int i = 0; i < n; ++i) {
                // A new click replaces what is left of the last one. Its sign is random and its
                // size runs from 0.3 to 1.
                if (rng.Uniform() < clickChance) crackle = (rng.Uniform() < 0.5 ? -1.0f : 1.0f) * static_cast<float>(0.3 + 0.7 * rng.Uniform());
                // Noise shakes the click between 0.2 and 1 times its size, so it sounds rough and
                // not like a plain pulse.
                block[static_cast<size_t>(i)] = crackle * (0.6f + 0.4f * rng.Signed());
                crackle *= clickDecay;
            }
            break;
        }

        for (FilterState& filter : filters) {
            // The first block must set the cutoff, since the coefficients start out neutral. After
            // that only a curve with more than one point can move it, and a fixed one skips the
            // costly trigonometry.
            if (b == 0 || filter.Settings().cutoff.points.size() > 1) filter.SetCutoff(filter.Settings().cutoff.At(t0, gate));
            filter.Process(block.data(), n);
        }

        // Each block starts at the level the last one ended on, so the gain has no steps.
        const float a0 = nextLevel;
        nextLevel = level(t1);
        const float da = (nextLevel - a0) / static_cast<float>(n);
        float* dst = out + b;
        if (layer.drive > 0.0) {
            for (int i = 0; i < n; ++i) {
                const float v = block[static_cast<size_t>(i)] * (a0 + da * static_cast<float>(i));
                // Drive comes after the envelope, so loud moments distort more than the fading
                // tail. gain comes after the drive and so changes loudness without changing the
                // distortion.
                dst[i] += SoftClip(v * driveK) * driveNorm * gain;
            }
        } else {
            for (int i = 0; i < n; ++i) dst[i] += block[static_cast<size_t>(i)] * (a0 + da * static_cast<float>(i)) * gain;
        }
        b = end;
    }
}

// The layer's own length wins. Next the gate is fitted so that the release ends with the recipe:
// length 2 s, start 0.5 s and release 0.3 s give 1.2 s. With neither, only an exponential envelope
// has an end of its own to offer.
double GateOf(const Layer& layer, double start, double recipeLength) {
    if (layer.length > 0.0) return layer.length;
    if (recipeLength > 0.0) return std::max(0.0, recipeLength - start - layer.env.release);
    if (layer.env.shape == Envelope::Shape::Exponential) return layer.env.attack + layer.env.decay;
    throw RecipeError("a layer without \"length\" needs an exponential envelope or a recipe length");
}

// Notes become factors on the layer's whole frequency curve, so a pitch glide keeps its shape on
// every note. With First() at 220, a note at 440 gives 2. A note without pitches plays the curve
// as it stands.
std::vector<double> PitchScales(const Layer& layer, const Note& note) {
    if (note.hz.empty()) return {1.0};
    const double base = layer.freq.First() > 0.0 ? layer.freq.First() : 1.0;
    std::vector<double> scales;
    for (double hz : note.hz) scales.push_back(hz / base);
    return scales;
}

// Two passes: every start is combined with every note, then scatter multiplies the result. Two
// starts, three notes and a scatter count of 4 give 24 instances. Notes bring their own lengths;
// only a layer without notes asks GateOf.
std::vector<Instance> InstancesOf(const Layer& layer, double recipeLength) {
    std::vector<Instance> base;
    for (double start : layer.starts) {
        if (layer.notes.empty()) {
            Instance instance;
            instance.start = start;
            instance.gate = GateOf(layer, start, recipeLength);
            base.push_back(std::move(instance));
            continue;
        }
        for (const Note& note : layer.notes) {
            Instance instance;
            instance.start = start + note.start;
            instance.gate = note.length;
            instance.pitchScales = PitchScales(layer, note);
            instance.level = note.velocity;
            base.push_back(std::move(instance));
        }
    }
    std::vector<Instance> instances;
    // The first instance is seeded with layer.seed itself; the xor gives the scatter choices a
    // stream of their own.
    Rng rng(layer.seed ^ 0x5CA77E12u);
    const Scatter& scatter = layer.scatter;
    for (Instance& instance : base) {
        if (scatter.count <= 0) {
            // Seeds follow the running index, so repeats of a noise layer do not all carry the
            // same noise.
            instance.seed = layer.seed + static_cast<uint32_t>(instances.size()) * 7919u;
            instances.push_back(std::move(instance));
            continue;
        }
        for (int k = 0; k < scatter.count; ++k) {
            Instance copy = instance;
            copy.start += rng.Uniform() * scatter.over;
            // Drawn evenly in pitch, not in frequency: between 0.5 and 2 the middle draw gives 1,
            // not 1.25. Both bounds must be above 0 for the logarithm. One ratio serves all the
            // tones of a chord, so its intervals hold.
            const double ratio = std::exp(std::log(scatter.pitchLow) +
                                          rng.Uniform() * (std::log(scatter.pitchHigh) - std::log(scatter.pitchLow)));
            for (double& scale : copy.pitchScales) scale *= ratio;
            copy.level *= DbToGain(scatter.gainLowDb + rng.Uniform() * (scatter.gainHighDb - scatter.gainLowDb));
            copy.decayScale = scatter.decayLow + rng.Uniform() * (scatter.decayHigh - scatter.decayLow);
            copy.seed = layer.seed + static_cast<uint32_t>(instances.size()) * 7919u;
            instances.push_back(std::move(copy));
        }
    }
    return instances;
}

// Written as a negated comparison so that a NaN length is refused as well.
void CheckLength(double seconds, const std::string& what) {
    if (!(seconds <= kMaxSeconds)) {
        throw RecipeError(what + " lasts " + std::to_string(seconds) + " s; the longest allowed is " +
                          std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    }
}

// With a length given, the buffer has that size and sounds are cut at its end. Without one it
// lasts until the latest release is over, so the instances of all layers must be known before it
// is allocated.
std::vector<float> RenderLayers(const std::vector<Layer>& layers, double recipeLength) {
    std::vector<std::vector<Instance>> all;
    double end = recipeLength;
    for (const Layer& layer : layers) {
        all.push_back(InstancesOf(layer, recipeLength));
        if (recipeLength <= 0.0) {
            for (const Instance& instance : all.back()) end = std::max(end, instance.start + instance.gate + layer.env.release);
        }
    }
    // Checked before the allocation, so an absurd length throws and does not claim the memory
    // first.
    CheckLength(end, "the sound");
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(1, SecondsToFrames(end))), 0.0f);
    const int64_t size = static_cast<int64_t>(out.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        for (const Instance& instance : all[l]) {
            const int64_t start = SecondsToFrames(instance.start);
            // An instance that starts outside the buffer has nothing to add, and its pointer would
            // be invalid.
            if (start < 0 || start >= size) continue;
            RenderInstance(layers[l], instance, out.data() + start, size - start);
        }
    }
    return out;
}

// Adds `in` into the circular pattern[0, size) starting at `offset`, wrapping as often as needed.
void AddWrapped(float* pattern, int64_t size, const std::vector<float>& in, int64_t offset) {
    // offset must not be negative, as % would keep the sign. With size 100, offset 90 and 25
    // samples, 10 go in at 90 and the other 15 at 0.
    int64_t at = offset % size;
    for (size_t done = 0; done < in.size();) {
        const size_t run = static_cast<size_t>(std::min<int64_t>(size - at, static_cast<int64_t>(in.size() - done)));
        for (size_t i = 0; i < run; ++i) pattern[at + static_cast<int64_t>(i)] += in[done + i];
        done += run;
        at = 0;
    }
}

// A feedback echo on a circular buffer. The delay line holds input plus echo for one delay;
// a first lap round the circle fills it with the repeats that wrap past the end, the second
// writes the result.
void EchoWrapped(float* pattern, int64_t size, int64_t delay, double feedback, double mix) {
    delay %= size;
    // A delay that is a multiple of the size has become 0 here. It must not go on: an empty line
    // gives runs of length 0 and the loops would not end.
    if (delay <= 0 || feedback <= 0.0 || mix <= 0.0) return;
    std::vector<float> line(static_cast<size_t>(delay), 0.0f);
    // Capped below 1 so the repeats die away.
    const float fb = static_cast<float>(std::min(feedback, 0.95));
    const float m = static_cast<float>(mix);
    for (int lap = 0; lap < 2; ++lap) {
        size_t k = 0;
        for (int64_t n = 0; n < size;) {
            // Runs never cross the delay line's end, so each one vectorises.
            const size_t run = static_cast<size_t>(std::min<int64_t>(delay - static_cast<int64_t>(k), size - n));
            float* delayed = line.data() + k;
            float* x = pattern + n;
            if (lap == 0) {
                for (size_t i = 0; i < run; ++i) delayed[i] = x[i] + fb * delayed[i];
            } else {
                for (size_t i = 0; i < run; ++i) {
                    const float echo = fb * delayed[i];
                    // The line takes x before the echo is mixed into it, so mix sets how loud the
                    // echo is and not how long it lasts.
                    delayed[i] = x[i] + echo;
                    x[i] += m * echo;
                }
            }
            k += run;
            if (k == line.size()) k = 0;
            n += static_cast<int64_t>(run);
        }
    }
}

std::vector<float> RenderMusic(const Music& music) {
    if (!(music.bpm >= 20.0 && music.bpm <= 400.0)) throw RecipeError("music: \"bpm\" must be between 20 and 400");
    if (music.beatsPerBar < 1 || music.beatsPerBar > 16) throw RecipeError("music: \"beatsPerBar\" must be 1 to 16");
    if (music.bars < 1) throw RecipeError("music: \"bars\" must be at least 1");
    if (music.parts.empty()) throw RecipeError("music: needs at least one part");
    // A bar is rounded to whole frames first and the beat is derived from it, so patterns of whole
    // bars tile with no drift. The beat itself may be a fraction of a frame.
    const int64_t barFrames = std::llround(music.beatsPerBar * 60.0 / music.bpm * kRate);
    const double beatFrames = static_cast<double>(barFrames) / music.beatsPerBar;
    const double beatSeconds = beatFrames / kRate;
    CheckLength(static_cast<double>(barFrames * music.bars) / kRate, "the music");
    // The first part that spans the whole loop is built in the output itself; the others are
    // built one at a time in a shared pattern buffer and tiled in. That keeps big temporary
    // buffers, whose first touch costs more than the synthesis, to one at most.
    size_t wholeLoop = music.parts.size();
    int scratchBars = 0;
    for (size_t p = 0; p < music.parts.size(); ++p) {
        const MusicPart& part = music.parts[p];
        // An 8-bar loop takes parts of 1, 2, 4 or 8 bars. The tiling at the end relies on this:
        // the last copy ends exactly at the end of out.
        if (part.bars < 1 || music.bars % part.bars != 0) {
            throw RecipeError("music.parts[" + std::to_string(p) + "]: \"bars\" (" + std::to_string(part.bars) +
                              ") must divide the loop's " + std::to_string(music.bars) + " bars");
        }
        // Only the first such part is built in place; a later one of full length goes through the
        // shared buffer, which must then be as long as the loop.
        if (part.bars == music.bars && wholeLoop == music.parts.size()) wholeLoop = p;
        else scratchBars = std::max(scratchBars, part.bars);
    }
    // The in-place part has to come first, because it clears out and later applies its gain to all
    // of it, which would wipe or rescale parts already mixed in.
    std::vector<size_t> order{wholeLoop};
    for (size_t p = 0; p < music.parts.size(); ++p) {
        if (p != wholeLoop) order.push_back(p);
    }
    if (wholeLoop == music.parts.size()) order.erase(order.begin());

    std::vector<float> out(static_cast<size_t>(barFrames * music.bars), 0.0f);
    std::vector<float> shared(static_cast<size_t>(barFrames * scratchBars), 0.0f);
    std::vector<float> scratch;
    for (size_t p : order) {
        const MusicPart& part = music.parts[p];
        const bool inPlace = p == wholeLoop;
        const int64_t size = barFrames * part.bars;
        float* pattern = inPlace ? out.data() : shared.data();
        // The shared buffer still holds the previous part.
        std::fill(pattern, pattern + size, 0.0f);
        for (size_t k = 0; k < part.notes.size(); ++k) {
            const Note& note = part.notes[k];
            // Starts are counted in beats, and the margin treats one that rounding left just short
            // of the pattern's end as being at the end.
            if (note.start + 1e-9 >= static_cast<double>(part.bars * music.beatsPerBar)) {
                throw RecipeError("music.parts[" + std::to_string(p) + "]: its notes run past its " +
                                  std::to_string(part.bars) + " bars");
            }
            Instance instance;
            instance.gate = note.length * beatSeconds;
            instance.pitchScales = PitchScales(part.voice, note);
            instance.level = note.velocity;
            // Tied to the note's place in the list, so inserting a note changes the noise and
            // phases of those after it.
            instance.seed = part.voice.seed + static_cast<uint32_t>(k) * 7919u;
            // The note is rendered whole, release included; AddWrapped then carries whatever runs
            // past the pattern's end round to its start.
            scratch.assign(static_cast<size_t>(InstanceFrames(part.voice, instance)), 0.0f);
            RenderInstance(part.voice, instance, scratch.data(), static_cast<int64_t>(scratch.size()));
            AddWrapped(pattern, size, scratch, std::llround(note.start * beatFrames));
        }
        if (part.echo.beats > 0.0) {
            EchoWrapped(pattern, size, std::llround(part.echo.beats * beatFrames), part.echo.feedback, part.echo.mix);
        }
        const float gain = static_cast<float>(DbToGain(part.gainDb));
        if (inPlace) {
            for (float& v : out) v *= gain;
            continue;
        }
        for (size_t at = 0; at < out.size(); at += static_cast<size_t>(size)) {
            float* dst = out.data() + at;
            for (int64_t i = 0; i < size; ++i) dst[i] += pattern[i] * gain;
        }
    }
    return out;
}

}  // namespace

// Needs at least one point, with times ascending. Before the first and after the last, the end
// values hold. With overGate the times are fractions of the gate, and a gate of 0 reads as 1.
double Curve::At(double seconds, double gate) const {
    const double t = overGate ? (gate > 0.0 ? seconds / gate : 1.0) : seconds;
    if (points.size() == 1 || t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    size_t i = 1;
    while (points[i].first < t) ++i;
    const auto [t0, v0] = points[i - 1];
    const auto [t1, v1] = points[i];
    const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
    // Two positive values are joined by equal ratios, as pitch is heard: halfway from 100 to 400
    // is 200, not 250. A zero or negative value has no such ratio and falls back to a straight
    // line.
    if (v0 > 0.0 && v1 > 0.0) return v0 * std::pow(v1 / v0, x);
    return v0 + (v1 - v0) * x;
}

// Scales the values and leaves the times alone.
void Curve::Scale(double factor) {
    for (auto& point : points) point.second *= factor;
}

std::vector<float> Synth::Render(const Recipe& recipe) {
    // Music takes this path alone: layers, loop and fade settings are not read, since its pattern
    // already wraps.
    if (recipe.music) {
        std::vector<float> out = RenderMusic(*recipe.music);
        NormalisePeak(out, recipe.peakDb);
        return out;
    }
    if (recipe.layers.empty()) throw RecipeError("needs at least one layer");
    CheckLength(recipe.length, "the sound");
    std::vector<float> out;
    if (recipe.loop) {
        if (recipe.length <= 0.0) throw RecipeError("a loop needs a \"length\"");
        const int64_t length = SecondsToFrames(recipe.length);
        // 50 ms, or a quarter of a short loop: 0.1 s gets 25 ms.
        const int64_t crossfade = std::min<int64_t>(SecondsToFrames(0.05), length / 4);
        // The loop's start may move later by one search and its end by another; the third leaves
        // room for the samples CutLoop compares.
        const double rendered = kLoopLead + recipe.length + 3.0 * kLoopSearch + static_cast<double>(crossfade) / kRate;
        out = CutLoop(RenderLayers(recipe.layers, rendered), SecondsToFrames(kLoopLead), length, crossfade);
    } else {
        out = RenderLayers(recipe.layers, recipe.length);
        // Only for sounds that play once; in a loop the fades would be heard as a dip on every
        // pass.
        FadeEdges(out, static_cast<int>(std::lround(recipe.fadeMs * kRate / 1000.0)));
    }
    // Because the peak is set last, layer gains matter only relative to each other.
    NormalisePeak(out, recipe.peakDb);
    return out;
}

AudioClipPtr Synth::RenderClip(const Recipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->SetSamples(Render(recipe));
    return clip;
}

// Changes the recipe in place, so applying a variant twice applies it twice over; start from a
// fresh copy each time.
void Synth::ApplyVariant(Recipe& recipe, const Variant& variant) {
    auto change = [&](Layer& layer) {
        // The curve and the notes must scale together. PitchScales divides a note by the curve's
        // first value, so scaling the curve alone would cancel out and leave the notes at their
        // old pitch.
        layer.freq.Scale(variant.pitch);
        for (Note& note : layer.notes) {
            for (double& hz : note.hz) hz *= variant.pitch;
        }
        for (Filter& filter : layer.filters) filter.cutoff.Scale(variant.bright);
        // Added, not multiplied, so a variant can bring drive to a layer that had none.
        layer.drive += variant.drive;
    };
    for (Layer& layer : recipe.layers) change(layer);
    if (recipe.music) {
        for (MusicPart& part : recipe.music->parts) {
            change(part.voice);
            for (Note& note : part.notes) {
                for (double& hz : note.hz) hz *= variant.pitch;
            }
        }
    }
    // Periodic content scales with the pitch; a loop that held whole periods keeps doing so.
    if (recipe.loop && variant.pitch > 0.0) recipe.length /= variant.pitch;
}

void Synth::NormalisePeak(std::vector<float>& samples, double peakDb) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence stays silence; dividing by a peak near 0 would give huge or infinite samples.
    if (peak < 1e-9f) return;
    // Works both ways: a peak of 2 with a target of -6 dB is scaled by about 0.25.
    const float scale = static_cast<float>(DbToGain(peakDb) / peak);
    for (float& s : samples) s *= scale;
}

void Synth::FadeEdges(std::vector<float>& samples, int frames) {
    const size_t size = samples.size();
    // At most half the sound, so the two ramps never overlap. When this is 0 the loop does not run
    // and nothing is divided by it.
    const size_t n = std::min(static_cast<size_t>(std::max(0, frames)), size / 2);
    for (size_t i = 0; i < n; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= gain;
        samples[size - 1 - i] *= gain;
    }
}

// Picks a start a and an end b where the wave behaves alike, blends what follows b into the head,
// and keeps [a, b). The last sample then leads into the one that followed it in the source. The
// result can differ from length by up to the search distance.
std::vector<float> Synth::CutLoop(std::vector<float> source, int64_t lead, int64_t length, int64_t crossfade) {
    const int64_t size = static_cast<int64_t>(source.size());
    const int64_t search = SecondsToFrames(kLoopSearch);
    constexpr int64_t kMatch = 64;
    if (length <= 0 || lead + length + search + crossfade + kMatch > size) {
        throw RecipeError("loop: too little sound rendered to cut a loop");
    }
    // A crossing from below zero up to it. Looking for one direction only means both ends of the
    // loop have the wave moving the same way.
    auto rising = [&](int64_t i) { return i > 0 && source[static_cast<size_t>(i - 1)] < 0.0f && source[static_cast<size_t>(i)] >= 0.0f; };
    int64_t a = lead;
    for (int64_t i = lead; i < lead + search; ++i) {
        if (rising(i)) {
            a = i;
            break;
        }
    }
    // Stays in force if no crossing turns up near the wanted end.
    int64_t b = a + length;
    double best = -1.0;
    // Keeps both the compared samples and the crossfade inside the source. The lower bound of a +
    // 1 below keeps a very short loop from being empty.
    const int64_t last = std::min(a + length + search, size - crossfade - kMatch);
    for (int64_t i = std::max(a + 1, a + length - search); i <= last; ++i) {
        if (!rising(i)) continue;
        double score = 0.0;
        for (int64_t j = 0; j < kMatch; ++j) {
            const double d = source[static_cast<size_t>(a + j)] - source[static_cast<size_t>(i + j)];
            // The sum of squared differences from the samples after a; the smallest marks the end
            // that most resembles the start, and a tie keeps the earlier one.
            score += d * d;
        }
        if (best < 0.0 || score < best) {
            best = score;
            b = i;
        }
    }
    // Head and tail that move together blend linearly; unrelated ones (noise) keep their power.
    double cross = 0.0, headPower = 0.0, tailPower = 0.0;
    for (int64_t i = 0; i < crossfade; ++i) {
        const double h = source[static_cast<size_t>(a + i)];
        const double t = source[static_cast<size_t>(b + i)];
        cross += h * t;
        headPower += h * h;
        tailPower += t * t;
    }
    // The test is for a correlation above 0.5, written without a division so that silence needs no
    // special case.
    const bool correlated = cross > 0.5 * std::sqrt(headPower * tailPower);

    // Stopping at b - a keeps the writes out of the tail that is still being read.
    for (int64_t i = 0; i < crossfade && i < b - a; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(crossfade);
        // At x = 0 the head is wholly the tail's sample, which makes the seam continuous. Halfway,
        // the linear weights are 0.5 and 0.5; the others are 0.707 each, whose squares sum to 1.
        const double in = correlated ? x : std::sin(0.5 * std::numbers::pi * x);
        const double out = correlated ? 1.0 - x : std::cos(0.5 * std::numbers::pi * x);
        source[static_cast<size_t>(a + i)] = static_cast<float>(source[static_cast<size_t>(a + i)] * in + source[static_cast<size_t>(b + i)] * out);
    }
    // The end goes first: erasing the front would shift the samples that b counts.
    source.resize(static_cast<size_t>(b));
    source.erase(source.begin(), source.begin() + a);
    return source;
}

// Reads a plain frequency such as 440.5 or a note name such as F#3, and returns 0 for text it
// cannot read as either.
double PitchFromName(const std::string& text) {
    if (text.empty()) return 0.0;
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') {
        try {
            size_t used = 0;
            const double hz = std::stod(text, &used);
            // stod stops quietly at the first character it cannot use, so 440x is caught by
            // comparing lengths.
            return used == text.size() && hz > 0.0 ? hz : 0.0;
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return 0.0;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    // The first letter is already taken as the note, so bb3 is B flat in octave 3. Signs may
    // repeat and each moves the note by one semitone.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) semitone += text[i] == '#' ? 1 : -1;
    // A name without an octave is refused; no default is assumed.
    if (i >= text.size()) return 0.0;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(text.substr(i), &used);
        if (i + used != text.size()) return 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
    // A4 gives 12 * 5 + 9 = 69, which is 440 Hz. The octave turns over at C, and B#3 comes to 60,
    // the same as C4.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine::synth
