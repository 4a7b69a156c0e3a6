/*
 * Turns the JSON text of a sound file into recipes, and keeps the registry of named blocks that
 * can build a recipe from their own parameters. ParseSoundFile reads the variant tables first,
 * then hands each sound to ParseSound, which goes through layers, music or a block, and finally
 * makes one copy per variant where a table is named. The small readers check type and range and
 * throw a RecipeError that carries the field's path; the catch blocks near the top turn it into a
 * message, so one bad sound does not cost the others. The registry is shared between threads and
 * guarded by its mutex.
 */
#include "engine/audio/SoundRecipes.h"

#include "engine/audio/AudioLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

namespace engine::synth {
namespace {

using nlohmann::json;

// Puts the field's path before the fault, as in "layers[0].env.decay: must be above 0". An empty
// path means the sound itself, whose name ParseSoundFile adds. Since this does not return, Choice
// can end with it and needs no return value.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw RecipeError(path.empty() ? what : path + ": " + what);
}

// With no parent the key stands alone, so a top-level field reads "length" and not ".length".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Readers call this before they look up fields: a lookup in a value that is not an object finds
// nothing, which would pass for a field left out.
const json& Object(const json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
    return value;
}

// Rejects fields the reader does not know, so that a misspelt field is reported rather than
// silently ignored. Fields starting with '_' are comments.
void CheckFields(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
    // Fail throws at the first unknown field, so two misspellings in one object show up one load
    // at a time.
    for (const auto& [key, value] : object.items()) {
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(path, "unknown field \"" + key + "\"");
    }
}

double Number(const json& value, const std::string& path, double low, double high) {
    if (!value.is_number()) Fail(path, "expected a number");
    const double number = value.get<double>();
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(number >= low && number <= high)) {
        std::ostringstream what;
        what << number << " is outside " << low << " to " << high;
        Fail(path, what.str());
    }
    return number;
}

// A missing field gives the fallback without a range check, so a caller may pass a fallback
// outside low to high. A field set to null counts as present and fails as not being a number.
double NumberOr(const json& object, const char* key, const std::string& path, double low, double high, double fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, Join(path, key), low, high);
}

// A value written as 2.0 is refused like 2.5, because the parser stores both as floating point.
// Number checks the range before the cast, so the result fits an int.
int IntegerOr(const json& object, const char* key, const std::string& path, int low, int high, int fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) Fail(Join(path, key), "expected a whole number");
    return static_cast<int>(Number(*it, Join(path, key), low, high));
}

bool BoolOr(const json& object, const char* key, const std::string& path, bool fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Join(path, key), "expected true or false");
    return it->get<bool>();
}

std::string StringOr(const json& object, const char* key, const std::string& path, const std::string& fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(Join(path, key), "expected a string");
    return it->get<std::string>();
}

// Matching is exact, case included. The map is ordered by name, so the message lists the choices
// alphabetically.
template <typename T>
T Choice(const std::string& text, const std::string& path, const std::map<std::string, T>& choices) {
    const auto it = choices.find(text);
    if (it != choices.end()) return it->second;
    std::string list;
    for (const auto& [name, value] : choices) list += (list.empty() ? "" : ", ") + name;
    Fail(path, "\"" + text + "\" is not one of " + list);
}

// Accepts three forms: 440 is a constant, [200, 800] a sweep, and [[0, 200], [0.5, 800]] a list of
// timed points. Low and high bound the values in all three, while times have their own range of 0
// to 120 seconds.
Curve ParseCurve(const json& value, const std::string& path, double low, double high) {
    if (value.is_number()) return Curve::Constant(Number(value, path, low, high));
    const char* shape = "expected a number, [from, to] or a list of [seconds, value] points";
    if (!value.is_array() || value.empty()) Fail(path, shape);
    // Both elements must be plain numbers for a sweep; a list of two points also has size 2 but
    // holds arrays, so it falls through to the loop.
    if (value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        return Curve::Sweep(Number(value[0], Index(path, 0), low, high), Number(value[1], Index(path, 1), low, high));
    }
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < value.size(); ++i) {
        const json& point = value[i];
        if (!point.is_array() || point.size() != 2) Fail(Index(path, i), shape);
        const double t = Number(point[0], Index(path, i), 0.0, 120.0);
        // Equal times are accepted, so two points may share a moment; a step back in time fails.
        if (!points.empty() && t < points.back().first) Fail(Index(path, i), "points must be in time order");
        points.emplace_back(t, Number(point[1], Index(path, i), low, high));
    }
    return Curve::Points(std::move(points));
}

// The caller sets the depth limit: 12 for vibrato and 1 for tremolo. An object that gives just a
// rate gets depth 0.
Modulation ParseModulation(const json& value, const std::string& path, double maxDepth) {
    Object(value, path);
    CheckFields(value, path, {"rate", "depth"});
    return {NumberOr(value, "rate", path, 0.0, 200.0, 5.0), NumberOr(value, "depth", path, 0.0, maxDepth, 0.0)};
}

// Fields left out keep the values Envelope starts with, apart from the shape, which falls back to
// "exp" here.
Envelope ParseEnvelope(const json& value, const std::string& path) {
    Object(value, path);
    CheckFields(value, path, {"shape", "attack", "decay", "sustain", "release"});
    Envelope env;
    env.shape = Choice<Envelope::Shape>(StringOr(value, "shape", path, "exp"), Join(path, "shape"),
                                        {{"flat", Envelope::Shape::Flat},
                                         {"adsr", Envelope::Shape::Adsr},
                                         {"exp", Envelope::Shape::Exponential}});
    env.attack = NumberOr(value, "attack", path, 0.0, 30.0, env.attack);
    env.decay = NumberOr(value, "decay", path, 0.0, 60.0, env.decay);
    env.sustain = NumberOr(value, "sustain", path, 0.0, 1.0, env.sustain);
    env.release = NumberOr(value, "release", path, 0.0, 30.0, env.release);
    // An exponential envelope can stand in for a length: ParseSound accepts it as a layer's
    // ending, and ParseMusic takes a step's gate from attack plus decay. Both need a decay above
    // 0.
    if (env.shape == Envelope::Shape::Exponential && env.decay <= 0.0) Fail(Join(path, "decay"), "must be above 0");
    return env;
}

Filter ParseFilter(const json& value, const std::string& path) {
    Object(value, path);
    CheckFields(value, path, {"type", "cutoff", "q", "poles"});
    Filter filter;
    filter.type = Choice<Filter::Type>(StringOr(value, "type", path, "lowpass"), Join(path, "type"),
                                       {{"lowpass", Filter::Type::LowPass},
                                        {"highpass", Filter::Type::HighPass},
                                        {"bandpass", Filter::Type::BandPass}});
    if (!value.contains("cutoff")) Fail(path, "needs a \"cutoff\"");
    filter.cutoff = ParseCurve(value["cutoff"], Join(path, "cutoff"), 10.0, 24000.0);
    filter.q = NumberOr(value, "q", path, 0.1, 30.0, filter.q);
    const int poles = IntegerOr(value, "poles", path, 1, 2, 2);
    // Two poles is the fallback, so the one-pole form must be asked for with "poles": 1.
    filter.onePole = poles == 1;
    return filter;
}

// "A3+C4+E4:4@0.8 -:2 | E5:1" — pitches (or "-" for a rest), a length in beats, an optional
// velocity. Bar lines are for the reader.
std::vector<Note> ParseNotes(const json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected a string of notes such as \"A4:1 C5:0.5\"");
    std::vector<Note> notes;
    std::istringstream tokens(value.get<std::string>());
    std::string token;
    // Running position in beats, moved on by notes and rests alike: "A4:1 -:2 E5:1" starts its
    // notes at 0 and 3 and ends at 4.
    double at = 0.0;
    while (tokens >> token) {
        // A bar line must stand as a token of its own. In "A4:1|" it would become part of the
        // length, which then fails as not a number.
        if (token == "|") continue;
        const std::string where = path + ": \"" + token + "\"";
        const size_t colon = token.find(':');
        if (colon == std::string::npos) Fail(where, "expected pitch:beats");
        std::string rest = token.substr(colon + 1);
        float velocity = 1.0f;
        // The velocity is cut off before the length is read, since the length must use up all the
        // text that remains.
        if (const size_t atSign = rest.find('@'); atSign != std::string::npos) {
            try {
                velocity = std::stof(rest.substr(atSign + 1));
            } catch (const std::exception&) {
                Fail(where, "the velocity after '@' is not a number");
            }
            // Negated for the sake of NaN, which stof accepts as text.
            if (!(velocity >= 0.0f && velocity <= 1.0f)) Fail(where, "the velocity must be 0 to 1");
            rest = rest.substr(0, atSign);
        }
        double beats = 0.0;
        try {
            size_t used = 0;
            beats = std::stod(rest, &used);
            // stod stops quietly at the first character it cannot use, so "1x" would pass as 1.
            // Comparing the used count with the size catches that, and the throw joins stod's own
            // failures in the handler below.
            if (used != rest.size()) throw std::invalid_argument(rest);
        } catch (const std::exception&) {
            Fail(where, "the length after ':' is not a number");
        }
        if (!(beats > 0.0 && beats <= 256.0)) Fail(where, "the length must be above 0");
        const std::string pitches = token.substr(0, colon);
        if (pitches != "-") {
            Note note;
            note.start = at;
            note.length = beats;
            note.velocity = velocity;
            std::istringstream parts(pitches);
            std::string pitch;
            // A chord is one note with several frequencies: "A3+C4+E4" fills hz with three entries
            // that share start, length and velocity.
            while (std::getline(parts, pitch, '+')) {
                const double hz = PitchFromName(pitch);
                // A result of 0 or less is treated as a name that is not a pitch; the upper limit
                // also holds for pitches given directly in Hz.
                if (hz <= 0.0 || hz > 20000.0) Fail(where, "\"" + pitch + "\" is not a pitch (A4, C#3, Eb5 or Hz)");
                note.hz.push_back(hz);
            }
            // Reached with an empty list when nothing precedes the colon, as in ":1"; a part that
            // is not a pitch has already thrown inside the loop.
            if (note.hz.empty()) Fail(where, "no pitch before ':'");
            notes.push_back(std::move(note));
        }
        // Outside the branch above, so that a rest takes up its time as well.
        at += beats;
    }
    // Rests count towards the total, so "-:4" passes and returns an empty list, while an empty
    // string or one with nothing but bar lines fails.
    if (at <= 0.0) Fail(path, "holds no notes");
    return notes;
}

// A single number becomes a list of one. Order and duplicates are kept as written, unlike the
// points of a curve, which must run forward in time.
std::vector<double> ParseStarts(const json& value, const std::string& path) {
    if (value.is_number()) return {Number(value, path, 0.0, 120.0)};
    if (!value.is_array() || value.empty()) Fail(path, "expected seconds or a list of seconds");
    std::vector<double> starts;
    for (size_t i = 0; i < value.size(); ++i) starts.push_back(Number(value[i], Index(path, i), 0.0, 120.0));
    return starts;
}

// Equal ends are allowed and pin the value, as in [2, 2]. The fallback is returned without being
// checked.
std::pair<double, double> ParseRange(const json& object, const char* key, const std::string& path, double low,
                                     double high, std::pair<double, double> fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_array() || it->size() != 2) Fail(Join(path, key), "expected [low, high]");
    const double a = Number((*it)[0], Join(path, key), low, high);
    const double b = Number((*it)[1], Join(path, key), low, high);
    if (b < a) Fail(Join(path, key), "low is above high");
    return {a, b};
}

// The upper limit of 1 << 30 fits a signed int, which IntegerOr works in, so a seed from the file
// is never negative when it is cast.
uint32_t SeedOr(const json& object, const std::string& path, uint32_t fallback) {
    return static_cast<uint32_t>(IntegerOr(object, "seed", path, 0, 1 << 30, static_cast<int>(fallback)));
}

// Reads one layer, either of a sound or as the voice of a music part. A voice gets its notes and
// timing from the part, so start, notes, bpm and scatter count as unknown fields there. Fields
// left out keep the values Layer starts with, apart from the wave, which falls back to sine.
Layer ParseLayer(const json& value, const std::string& path, bool inMusic) {
    Object(value, path);
    if (inMusic) {
        CheckFields(value, path, {"wave", "freq", "duty", "unison", "detune", "density", "vibrato", "tremolo", "env",
                                  "filter", "drive", "gain", "length", "seed"});
    } else {
        CheckFields(value, path, {"wave", "freq", "duty", "unison", "detune", "density", "vibrato", "tremolo", "env",
                                  "filter", "drive", "gain", "start", "length", "notes", "bpm", "scatter", "seed"});
    }
    Layer layer;
    layer.wave = Choice<Wave>(StringOr(value, "wave", path, "sine"), Join(path, "wave"),
                              {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
                               {"triangle", Wave::Triangle}, {"noise", Wave::Noise}, {"pink", Wave::Pink},
                               {"crackle", Wave::Crackle}});
    if (value.contains("freq")) layer.freq = ParseCurve(value["freq"], Join(path, "freq"), 1.0, 22000.0);
    layer.duty = NumberOr(value, "duty", path, 0.01, 0.99, layer.duty);
    layer.unison = IntegerOr(value, "unison", path, 1, 8, layer.unison);
    layer.detune = NumberOr(value, "detune", path, 0.0, 1200.0, layer.detune);
    layer.density = NumberOr(value, "density", path, 0.1, 5000.0, layer.density);
    if (value.contains("vibrato")) layer.vibrato = ParseModulation(value["vibrato"], Join(path, "vibrato"), 12.0);
    if (value.contains("tremolo")) layer.tremolo = ParseModulation(value["tremolo"], Join(path, "tremolo"), 1.0);
    if (value.contains("env")) layer.env = ParseEnvelope(value["env"], Join(path, "env"));
    // Takes one filter object or a list of them, kept in written order. An empty list is accepted
    // and adds no filter.
    if (const auto it = value.find("filter"); it != value.end()) {
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) layer.filters.push_back(ParseFilter((*it)[i], Index(Join(path, "filter"), i)));
        } else {
            layer.filters.push_back(ParseFilter(*it, Join(path, "filter")));
        }
    }
    layer.drive = NumberOr(value, "drive", path, 0.0, 10.0, layer.drive);
    layer.gainDb = NumberOr(value, "gain", path, -96.0, 24.0, layer.gainDb);
    layer.length = NumberOr(value, "length", path, 0.0, 120.0, layer.length);
    layer.seed = SeedOr(value, path, layer.seed);
    // What follows places the sound in time, which for a voice is the part's job.
    if (inMusic) return layer;

    if (value.contains("start")) layer.starts = ParseStarts(value["start"], Join(path, "start"));
    if (value.contains("notes")) {
        // ParseNotes works in beats and a layer in seconds, so starts and lengths are both scaled.
        // At bpm 120 a beat is 0.5 s, and a note on beat 3 starts at 1.5 s. The fallback of 60
        // makes one beat one second, so without a bpm the lengths read as seconds.
        const double secondsPerBeat = 60.0 / NumberOr(value, "bpm", path, 10.0, 1000.0, 60.0);
        layer.notes = ParseNotes(value["notes"], Join(path, "notes"));
        for (Note& note : layer.notes) {
            note.start *= secondsPerBeat;
            note.length *= secondsPerBeat;
        }
    }
    // An empty object still switches to the values given here: a count of 8 over 0.1, with pitch,
    // gain and decay ranges of zero width. Without the field, layer.scatter stays as Layer built
    // it.
    if (const auto it = value.find("scatter"); it != value.end()) {
        const std::string where = Join(path, "scatter");
        Object(*it, where);
        CheckFields(*it, where, {"count", "over", "pitch", "gain", "decay"});
        Scatter& scatter = layer.scatter;
        scatter.count = IntegerOr(*it, "count", where, 1, 256, 8);
        scatter.over = NumberOr(*it, "over", where, 0.0, 60.0, 0.1);
        std::tie(scatter.pitchLow, scatter.pitchHigh) = ParseRange(*it, "pitch", where, 0.01, 100.0, {1.0, 1.0});
        std::tie(scatter.gainLowDb, scatter.gainHighDb) = ParseRange(*it, "gain", where, -96.0, 24.0, {0.0, 0.0});
        std::tie(scatter.decayLow, scatter.decayHigh) = ParseRange(*it, "decay", where, 0.01, 100.0, {1.0, 1.0});
    }
    return layer;
}

// A fault in one layer throws out of the whole list, so a sound is not built from part of its
// layers.
std::vector<Layer> ParseLayers(const json& value, const std::string& path) {
    if (!value.is_array() || value.empty()) Fail(path, "expected a list of layers");
    std::vector<Layer> layers;
    for (size_t i = 0; i < value.size(); ++i) layers.push_back(ParseLayer(value[i], Index(path, i), false));
    return layers;
}

// Reads the tempo and loop size first, because the parts are checked against them. Unlike the
// notes of a layer, those of a part stay in beats.
Music ParseMusic(const json& value, const std::string& path) {
    Object(value, path);
    CheckFields(value, path, {"bpm", "beatsPerBar", "bars", "parts"});
    Music music;
    music.bpm = NumberOr(value, "bpm", path, 20.0, 400.0, music.bpm);
    music.beatsPerBar = IntegerOr(value, "beatsPerBar", path, 1, 16, music.beatsPerBar);
    music.bars = IntegerOr(value, "bars", path, 1, 256, music.bars);
    const auto parts = value.find("parts");
    if (parts == value.end() || !parts->is_array() || parts->empty()) Fail(Join(path, "parts"), "expected a list of parts");
    for (size_t i = 0; i < parts->size(); ++i) {
        const json& entry = (*parts)[i];
        const std::string where = Index(Join(path, "parts"), i);
        Object(entry, where);
        CheckFields(entry, where, {"voice", "bars", "notes", "steps", "step", "gate", "legato", "gain", "echo"});
        MusicPart part;
        if (!entry.contains("voice")) Fail(where, "needs a \"voice\"");
        part.voice = ParseLayer(entry["voice"], Join(where, "voice"), true);
        part.bars = IntegerOr(entry, "bars", where, 1, 256, 1);
        // A part must fit a whole number of times into the loop: with 8 bars, parts of 1, 2, 4 or
        // 8 bars pass, and 3 fails because it leaves 2 over.
        if (music.bars % part.bars != 0) {
            Fail(Join(where, "bars"), std::to_string(part.bars) + " does not divide the loop's " +
                                          std::to_string(music.bars) + " bars");
        }
        part.gainDb = NumberOr(entry, "gain", where, -96.0, 24.0, 0.0);
        // Equal answers mean that both fields are there or neither is, and both cases are refused.
        if (entry.contains("notes") == entry.contains("steps")) Fail(where, "needs either \"notes\" or \"steps\"");
        if (entry.contains("notes")) {
            part.notes = ParseNotes(entry["notes"], Join(where, "notes"));
            // Legato scales the length and leaves the start alone: 0.5 holds a one-beat note for
            // half a beat, and a value above 1 lets it run into the next.
            const double legato = NumberOr(entry, "legato", where, 0.05, 4.0, 1.0);
            for (Note& note : part.notes) note.length *= legato;
        } else {
            const json& steps = entry["steps"];
            if (!steps.is_string()) Fail(Join(where, "steps"), "expected a string such as \"x...x...\"");
            const double step = NumberOr(entry, "step", where, 1.0 / 64.0, 16.0, 0.25);
            const double secondsPerBeat = 60.0 / music.bpm;
            // The gate used when none is given, in beats: the voice's own length if it has one,
            // else attack plus decay of an exponential envelope, else one step. At bpm 120, an
            // attack of 0.05 s and a decay of 0.2 s make 0.25 s, or 0.5 beats.
            double natural = step;
            const Envelope& env = part.voice.env;
            if (part.voice.length > 0.0) natural = part.voice.length / secondsPerBeat;
            else if (env.shape == Envelope::Shape::Exponential) natural = (env.attack + env.decay) / secondsPerBeat;
            const double gate = NumberOr(entry, "gate", where, 0.001, 64.0, natural);
            int index = 0;
            for (char c : steps.get<std::string>()) {
                // Spaces and bar lines do not advance the index, so they can group the steps
                // freely. With a step of 0.25, "x... X..." puts its hits on beats 0 and 1.
                if (c == ' ' || c == '|') continue;
                // A capital X is the accent, at full velocity against 0.6. The list of frequencies
                // stays empty because a step names no pitch.
                if (c == 'x' || c == 'X') part.notes.push_back({index * step, gate, {}, c == 'X' ? 1.0f : 0.6f});
                else if (c != '.' && c != '-') Fail(Join(where, "steps"), std::string("'") + c + "' is not a step (x, X, . or -)");
                ++index;
            }
        }
        const double beats = static_cast<double>(part.bars * music.beatsPerBar);
        for (const Note& note : part.notes) {
            // Just the start is tested, so a note may ring on beyond the part's end. In one bar of
            // 4 beats a start at 3.75 passes and one at 4 fails; the small margin makes a start
            // that rounding left a hair under 4 fail as well.
            if (note.start + 1e-9 >= beats) Fail(where, "its notes run past its " + std::to_string(part.bars) + " bars");
        }
        if (const auto echo = entry.find("echo"); echo != entry.end()) {
            const std::string at = Join(where, "echo");
            Object(*echo, at);
            CheckFields(*echo, at, {"beats", "feedback", "mix"});
            // An empty echo object gets these fallbacks, while a part without the field keeps the
            // echo MusicPart starts with. Feedback stops short of 1, since an echo fed back at
            // full level would not die away.
            part.echo = {NumberOr(*echo, "beats", at, 0.01, 64.0, 0.75), NumberOr(*echo, "feedback", at, 0.0, 0.95, 0.3),
                         NumberOr(*echo, "mix", at, 0.0, 1.0, 0.3)};
        }
        music.parts.push_back(std::move(part));
    }
    return music;
}

// The fields a sound takes besides a block's own parameters.
const std::initializer_list<std::string_view> kSoundFields = {"layers", "music", "block", "length", "peak",
                                                              "loop", "fade", "variants"};

// Does the work of CheckFields for a list put together at run time, and names the block in the
// message, because the allowed fields differ from block to block.
void CheckBlockFields(const json& entry, const std::string& block, const std::vector<std::string_view>& known) {
    for (const auto& [key, value] : entry.items()) {
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail("", "unknown field \"" + key + "\" for block \"" + block + "\"");
        }
    }
}

// The map is searched and extended with the mutex held, but ParseBlock goes on using an entry
// after unlocking. Erasing or replacing an entry would break that.
struct BlockRegistry {
    std::mutex mutex;
    std::map<std::string, SoundBlock> blocks;   // never erased: entries stay where they are
};
// A static inside a function is built on first use, so blocks can be registered from static
// initialisers in other source files, whatever order those run in. The language makes that first
// construction thread-safe.
BlockRegistry& Blocks() {
    static BlockRegistry registry;
    return registry;
}

Recipe ParseBlock(const json& entry, const std::string& name) {
    const SoundBlock* block = nullptr;
    std::string names;
    {
        // The lock covers the lookup alone. The pointer stays good after it because inserting into
        // a std::map does not move its entries. The block's parser runs unlocked, so it can call
        // HasSoundBlock without blocking on a mutex its own thread holds.
        BlockRegistry& registry = Blocks();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.blocks.find(name);
        if (it != registry.blocks.end()) block = &it->second;
        else for (const auto& [known, unused] : registry.blocks) names += (names.empty() ? "" : ", ") + known;
    }
    if (!block) Fail("block", "\"" + name + "\" is not one of " + (names.empty() ? "(no block is registered)" : names));
    // Joins the fields any sound may have with the block's own, so the block need not repeat the
    // shared ones. The check comes before the parser runs, so a misspelt parameter is reported
    // instead of falling back to a default.
    std::vector<std::string_view> known(kSoundFields.begin(), kSoundFields.end());
    known.insert(known.end(), block->fields.begin(), block->fields.end());
    CheckBlockFields(entry, name, known);
    return block->parse(BlockEntry(entry));
}

// Builds one recipe from layers, music or a block, then applies the fields common to all three.
// Paths start out empty here because the caller puts the file and sound name in front.
Recipe ParseSound(const json& entry, const std::string& name) {
    Object(entry, "");
    Recipe recipe;
    const auto block = entry.find("block");
    if (block != entry.end()) {
        if (!block->is_string()) Fail("block", "expected a block name");
        if (entry.contains("music")) Fail("", "a block cannot also be music");
        recipe = ParseBlock(entry, block->get<std::string>());
        // The block's own choice is the fallback, and the entry can override it either way.
        // Looping needs a length, so asking for it on a block whose recipe has none fails.
        recipe.loop = BoolOr(entry, "loop", "", recipe.loop);
        if (recipe.loop && recipe.length <= 0.0) Fail("loop", "this block makes one-shots");
        // Layers written beside a block are added after the block's own and do not replace them.
        if (entry.contains("layers")) {
            for (Layer& layer : ParseLayers(entry["layers"], "layers")) recipe.layers.push_back(std::move(layer));
        }
    } else {
        CheckFields(entry, "", kSoundFields);
        if (entry.contains("layers") == entry.contains("music")) Fail("", "needs either \"layers\", \"music\" or \"block\"");
        if (entry.contains("music")) recipe.music = ParseMusic(entry["music"], "music");
        else recipe.layers = ParseLayers(entry["layers"], "layers");
        // A length of 0 means none was given, and a loop cannot do without one, so "loop": true
        // fails unless a length above 0 is there.
        recipe.length = NumberOr(entry, "length", "", 0.0, 120.0, 0.0);
        recipe.loop = BoolOr(entry, "loop", "", false);
        if (recipe.loop && recipe.length <= 0.0) Fail("", "a loop needs a \"length\"");
    }
    // Set after the branches because ParseBlock's result replaces the whole recipe, name included.
    recipe.name = name;
    // The fallback is the value already in the recipe, so a level or fade chosen by a block holds
    // unless the entry gives its own.
    recipe.peakDb = NumberOr(entry, "peak", "", -96.0, 0.0, recipe.peakDb);
    recipe.fadeMs = NumberOr(entry, "fade", "", 0.0, 1000.0, recipe.fadeMs);
    // Catch what only rendering would find (a layer with no way to end, say) while the entry's
    // name is at hand, by checking gates now.
    if (!recipe.music && recipe.length <= 0.0) {
        for (size_t i = 0; i < recipe.layers.size(); ++i) {
            const Layer& layer = recipe.layers[i];
            // Notes carry their own lengths, so a layer that has them passes. Without notes, a
            // flat or adsr layer has nothing to end it unless a length is set on the layer or the
            // recipe.
            if (layer.notes.empty() && layer.length <= 0.0 && layer.env.shape != Envelope::Shape::Exponential) {
                Fail(Index("layers", i), "needs a \"length\", an \"exp\" envelope or a recipe \"length\"");
            }
        }
    }
    return recipe;
}

// Each table is read in its own try block, so a bad one is reported and left out while the others
// stay usable. A sound that names the missing table then fails by itself in ParseSoundFile.
std::map<std::string, std::vector<Variant>> ParseVariantTables(const json& value, std::vector<std::string>& errors,
                                                               const std::string& fileName) {
    std::map<std::string, std::vector<Variant>> tables;
    if (!value.is_object()) {
        errors.push_back(fileName + ": variants: expected an object of named lists");
        return tables;
    }
    for (const auto& [table, list] : value.items()) {
        const std::string path = "variants." + table;
        try {
            if (!list.is_array() || list.empty()) Fail(path, "expected a list of variants");
            std::vector<Variant> variants;
            for (size_t i = 0; i < list.size(); ++i) {
                const json& entry = list[i];
                const std::string where = Index(path, i);
                Object(entry, where);
                CheckFields(entry, where, {"id", "pitch", "bright", "drive"});
                Variant variant;
                const auto id = entry.find("id");
                if (id == entry.end()) Fail(where, "needs an \"id\"");
                // Ids end up as text because they are pasted into the sound's name, so 7 and "7"
                // give the same result.
                if (id->is_number_integer()) variant.id = std::to_string(id->get<long long>());
                else if (id->is_string() && !id->get<std::string>().empty()) variant.id = id->get<std::string>();
                else Fail(Join(where, "id"), "expected a whole number or a name");
                variant.pitch = NumberOr(entry, "pitch", where, 0.05, 20.0, 1.0);
                variant.bright = NumberOr(entry, "bright", where, 0.05, 20.0, 1.0);
                variant.drive = NumberOr(entry, "drive", where, 0.0, 10.0, 0.0);
                variants.push_back(std::move(variant));
            }
            // Reached once all entries have been read, so a table is stored whole or not at all.
            tables[table] = std::move(variants);
        } catch (const RecipeError& error) {
            errors.push_back(fileName + ": " + error.what());
        }
    }
    return tables;
}

}  // namespace

// The BlockEntry readers give block parsers the same type and range checks as the rest of the
// format. The path is empty because a block's parameters sit at the top level of the sound's
// entry.
double BlockEntry::Number(const char* key, double low, double high, double fallback) const {
    return NumberOr(entry_, key, "", low, high, fallback);
}
int BlockEntry::Integer(const char* key, int low, int high, int fallback) const {
    return IntegerOr(entry_, key, "", low, high, fallback);
}
std::string BlockEntry::String(const char* key, const std::string& fallback) const {
    return StringOr(entry_, key, "", fallback);
}
uint32_t BlockEntry::Seed(uint32_t fallback) const { return SeedOr(entry_, "", fallback); }
// The qualified name matters: a plain Fail would find this member first and call itself without
// end.
void BlockEntry::Fail(const std::string& field, const std::string& what) { synth::Fail(field, what); }

// Returns false for an empty name, a block without a parser, or a name already taken. The first
// registration wins, which also keeps entries that ParseBlock is using unchanged.
bool RegisterSoundBlock(const std::string& name, SoundBlock block) {
    BlockRegistry& registry = Blocks();
    const bool valid = !name.empty() && block.parse;
    bool added = false;
    if (valid) {
        std::lock_guard lock(registry.mutex);
        added = registry.blocks.try_emplace(name, std::move(block)).second;
    }
    if (!added) {
        // Logged after the lock is released, so other threads need not wait for the log to use the
        // registry.
        AudioLog(AudioLogLevel::Error, !valid
                                           ? "sound blocks: a block needs a name and a parser (\"" + name + "\" refused)"
                                           : "sound blocks: \"" + name + "\" is registered already (the first one stays)");
    }
    return added;
}

// A true answer stays true, since blocks are not removed; a false one can be outdated as soon as
// another thread registers the name.
bool HasSoundBlock(const std::string& name) {
    BlockRegistry& registry = Blocks();
    std::lock_guard lock(registry.mutex);
    return registry.blocks.count(name) > 0;
}

// Returns recipes and errors side by side, so a file can yield both. A text that is not JSON, or
// has no "sounds" object, gives one error and no recipes.
ParsedSounds ParseSoundFile(std::string_view text, const std::string& fileName) {
    ParsedSounds parsed;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        parsed.errors.push_back(fileName + ": not valid JSON: " + error.what());
        return parsed;
    }
    // The order of the tests matters: on a json value that is not const, operator[] would insert a
    // null for a missing key, so contains has to come first.
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_object()) {
        parsed.errors.push_back(fileName + ": expected an object with a \"sounds\" object");
        return parsed;
    }
    for (const auto& [key, value] : root.items()) {
        // An unknown field at this level is reported and the sounds still load, whereas one inside
        // a sound makes CheckFields throw and costs that sound.
        if (key != "sounds" && key != "variants" && !(key.size() > 0 && key[0] == '_')) {
            parsed.errors.push_back(fileName + ": unknown field \"" + key + "\" (ignored)");
        }
    }
    // Tables are read ahead of the sounds, so a sound can name a table wherever it stands in the
    // file.
    std::map<std::string, std::vector<Variant>> tables;
    if (root.contains("variants")) tables = ParseVariantTables(root["variants"], parsed.errors, fileName);

    // The json type keeps object keys sorted, so recipes come out in name order and not in the
    // order they were written.
    for (const auto& [name, entry] : root["sounds"].items()) {
        if (!name.empty() && name[0] == '_') continue;
        try {
            if (name.empty()) Fail("", "a sound needs a name");
            Recipe recipe = ParseSound(entry, name);
            const std::string table = StringOr(entry, "variants", "", "");
            if (table.empty()) {
                parsed.recipes.push_back(std::move(recipe));
                continue;
            }
            const auto variants = tables.find(table);
            if (variants == tables.end()) Fail("variants", "no variant table \"" + table + "\" in this file");
            // The first {id}, four characters long, is replaced: "hit_{id}" with ids 1 and 2 gives
            // "hit_1" and "hit_2". Without it the copies would share one name, and LoadSoundFolder
            // would skip all but the first.
            const size_t slot = name.find("{id}");
            if (slot == std::string::npos) Fail("variants", "the sound's name needs an {id} to tell its variants apart");
            for (const Variant& variant : variants->second) {
                // Each variant starts from a fresh copy of the base recipe, so changes made for
                // one do not carry over into the next.
                Recipe copy = recipe;
                copy.name = std::string(name).replace(slot, 4, variant.id);
                Synth::ApplyVariant(copy, variant);
                parsed.recipes.push_back(std::move(copy));
            }
        } catch (const RecipeError& error) {
            parsed.errors.push_back(fileName + ": " + name + ": " + error.what());
        } catch (const json::exception& error) {
            // Faults raised by the json library itself, not through Fail, cost just this sound as
            // well.
            parsed.errors.push_back(fileName + ": " + name + ": " + error.what());
        }
    }
    return parsed;
}

}  // namespace engine::synth
