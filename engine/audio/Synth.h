// Synth.h — renders sounds from recipes: layers of oscillators and noise shaped by envelopes,
// filters, sweeps and modulation, then faded, looped and normalised into clips. Music recipes
// render each part's pattern once, wrapped into itself, and tile it into a seamless loop.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::synth {

// A recipe that cannot be rendered; the message names the field and what is wrong with it.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value over time: a constant, or breakpoints (seconds, value) joined exponentially (linearly
// when a value is 0 or below). With `overGate`, breakpoint times are fractions of the gate.
struct Curve {
    std::vector<std::pair<double, double>> points{{0.0, 0.0}};
    bool overGate = false;

    static Curve Constant(double value) { return Curve{{{0.0, value}}, false}; }
    static Curve Sweep(double from, double to) { return Curve{{{0.0, from}, {1.0, to}}, true}; }
    static Curve Points(std::vector<std::pair<double, double>> points) { return {std::move(points), false}; }

    double At(double seconds, double gate) const;
    double First() const { return points.front().second; }
    void Scale(double factor);
};

struct Envelope {
    enum class Shape { Flat, Adsr, Exponential };
    Shape shape = Shape::Flat;
    double attack = 0.001;  // seconds
    double decay = 0.1;     // ADSR: to the sustain level; Exponential: seconds to fall 60 dB
    double sustain = 1.0;   // ADSR level, 0..1
    double release = 0.005; // after the gate closes, from the level reached to silence
};

struct Filter {
    enum class Type { LowPass, HighPass, BandPass };
    Type type = Type::LowPass;
    Curve cutoff = Curve::Constant(1000.0);  // Hz
    double q = 0.707;
    bool onePole = false;  // 6 dB/octave instead of the 12 dB/octave biquad
};

struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // vibrato: semitones; tremolo: fraction of the level, 0..1
};

// One sounding of a layer: start and gate in seconds (in beats inside music parts). No pitches
// means the layer's own frequency; several make a chord sharing one filter and envelope.
struct Note {
    double start = 0.0;
    double length = 0.0;
    std::vector<double> hz;
    float velocity = 1.0f;
};

// Repeats a layer `count` times at random offsets within `over` seconds, each at a random
// pitch ratio (log-uniform), level and decay.
struct Scatter {
    int count = 0;
    double over = 0.0;
    double pitchLow = 1.0, pitchHigh = 1.0;
    double gainLowDb = 0.0, gainHighDb = 0.0;
    double decayLow = 1.0, decayHigh = 1.0;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink, Crackle };

struct Layer {
    Wave wave = Wave::Sine;
    Curve freq = Curve::Constant(440.0);  // Hz; with notes, shapes each note around its pitch
    double duty = 0.5;                    // square
    int unison = 1;                       // oscillators per pitch, spread over `detune` cents
    double detune = 0.0;
    double density = 200.0;               // crackle: clicks per second
    Modulation vibrato;
    Modulation tremolo;
    Envelope env;
    std::vector<Filter> filters;          // in series
    double drive = 0.0;                   // soft clipping, 0 = clean
    double gainDb = 0.0;
    std::vector<double> starts{0.0};      // seconds; the layer (or its notes) sounds at each
    double length = 0.0;                  // gate in seconds; 0: to the recipe's end (see Synth)
    std::vector<Note> notes;
    Scatter scatter;
    uint32_t seed = 1;
};

struct Echo {
    double beats = 0.0;  // 0: none
    double feedback = 0.0;
    double mix = 0.0;
};

struct MusicPart {
    Layer voice;
    int bars = 1;             // pattern length; the loop's bar count must be a multiple of it
    std::vector<Note> notes;  // start and length in beats from the pattern's start
    double gainDb = 0.0;
    Echo echo;
};

struct Music {
    double bpm = 100.0;
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<MusicPart> parts;
};

struct Recipe {
    std::string name;
    std::vector<Layer> layers;
    std::optional<Music> music;  // when set, layers are ignored
    double length = 0.0;         // seconds; 0: as long as the layers sound. Loops need it.
    double peakDb = -1.0;        // normalised peak, dBFS
    bool loop = false;           // cut at zero crossings and wrapped seamlessly
    double fadeMs = 2.0;         // at start and end of a clip that is not a loop
};

// A named set of changes that makes several sounds out of one recipe (one per prop id, say).
struct Variant {
    std::string id;
    double pitch = 1.0;   // multiplies every frequency; a loop is shortened to match
    double bright = 1.0;  // multiplies every filter cutoff
    double drive = 0.0;   // added to every layer's drive
};

class Synth {
public:
    static constexpr int kRate = kAudioSampleRate;

    // Renders a recipe; throws RecipeError when it holds values no renderer can use.
    static std::vector<float> Render(const Recipe& recipe);
    static AudioClipPtr RenderClip(const Recipe& recipe);

    static void ApplyVariant(Recipe& recipe, const Variant& variant);

    // Finishing steps, also used by the music renderer.
    static void NormalisePeak(std::vector<float>& samples, double peakDb);
    static void FadeEdges(std::vector<float>& samples, int frames);
    // Takes about `length` frames from `source` after `lead`, from one rising zero crossing to
    // another that best matches it, and crossfades the frames after the cut into the head so
    // the loop wraps without a seam. `source` needs `crossfade` + a 10 ms search margin more.
    static std::vector<float> CutLoop(std::vector<float> source, int64_t lead,
                                      int64_t length, int64_t crossfade);
};

// Parses a pitch: "A4" (440 Hz), "C#3", "Eb5", or a number in Hz. Returns 0 when invalid.
double PitchFromName(const std::string& text);

}  // namespace engine::synth
