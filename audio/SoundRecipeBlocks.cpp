/*
 * Turns small parameter structs into synth recipes made of filtered noise layers, pitched tone
 * layers or both. The builders keep no state, so the same parameters and seed describe the same
 * recipe. RegisterSoundBlocks ties each builder to a block name: a lambda reads the entry's keys,
 * each number with a range and a fallback, fills the struct and calls the builder. Code that calls
 * a builder directly bypasses those ranges, and only a few values are limited again inside. Where
 * a recipe has several noise layers, they take consecutive seeds so that they do not repeat the
 * same noise.
 */
#include "audio/SoundRecipeBlocks.h"

#include "engine/audio/RecipeParts.h"
#include "engine/audio/SoundRecipes.h"

#include <algorithm>
#include <mutex>

namespace propbox::sounds {

using namespace engine::synth;

namespace {

// One row of class defaults: seconds, then Hz for the tone, thump and low-pass fields, and
// decibels for the rumble. ClassSound fills it by position, so a reordered field silently shifts
// the values. The rifle row, for example, reads 0.25 s, a 2300 Hz band with q 1.2, a 70 Hz thump,
// a low-pass falling from 12000 to 1100 Hz, and rumble at -12 dB.
struct FirearmClassSound {
    double length, tone, q, thump, lowPassFrom, lowPassTo, rumbleDb;
};

FirearmClassSound ClassSound(FirearmClass kind) {
    switch (kind) {
    case FirearmClass::Pistol: return {0.15, 1500.0, 0.9, 85.0, 9000.0, 900.0, -99.0};
    case FirearmClass::Rifle: return {0.25, 2300.0, 1.2, 70.0, 12000.0, 1100.0, -12.0};
    case FirearmClass::Heavy: return {0.5, 750.0, 0.7, 55.0, 5000.0, 300.0, -3.0};
    case FirearmClass::Shotgun: return {0.35, 1000.0, 0.35, 62.0, 7500.0, 450.0, -4.0};
    }
    // A kind outside the enum gets the pistol row; keep the two in step when tuning the pistol.
    return {0.15, 1500.0, 0.9, 85.0, 9000.0, 900.0, -99.0};
}

}  // namespace

Recipe FirearmShot(const FirearmParams& params) {
    const FirearmClassSound sound = ClassSound(params.kind);
    // Negative values count as unset too, just like zero. A length given here also stretches the
    // burst, body and rumble, but not the crack, whose times are fixed.
    const double length = params.length > 0.0 ? params.length : sound.length;
    const double tone = params.tone > 0.0 ? params.tone : sound.tone;
    const double thump = params.thump > 0.0 ? params.thump : sound.thump;
    // The floor of 0.1 protects direct callers who pass zero or less. With the present rows it
    // also keeps the sweep from rising: a pistol at the floor starts at 900 Hz, exactly where its
    // sweep ends.
    const double lowPassFrom = sound.lowPassFrom * std::max(0.1, params.bright);

    Recipe recipe;
    Layer crack = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0, 0.0018, 0.0005),
                        {MakeFilter(Filter::Type::HighPass, Curve::Constant(2500.0))}, 0.0, params.seed);
    crack.length = 0.0018;
    recipe.layers.push_back(crack);

    // The band-pass sets the colour and the low-pass then darkens it over the whole length. A
    // smaller q gives a wider band, hence 0.35 for the shotgun against 1.2 for the rifle.
    Layer burst = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0004, length, 0.01),
                        {MakeFilter(Filter::Type::BandPass, Curve::Constant(tone), sound.q),
                         MakeFilter(Filter::Type::LowPass, Curve::Points({{0.0, lowPassFrom}, {length, sound.lowPassTo}}))},
                        2.0, params.seed + 1);
    burst.length = length;
    burst.drive = 0.35;
    recipe.layers.push_back(burst);

    // The pitch drops from 2.2 times the thump to the thump itself in 35 ms, so a pistol goes from
    // 187 to 85 Hz. That time does not scale: a 20 ms shot ends before the drop is complete.
    Layer body = ToneLayer(Wave::Sine, Curve::Points({{0.0, thump * 2.2}, {0.035, thump}}),
                      ExponentialEnvelope(0.001, length * 0.8, 0.01), -1.0);
    body.length = length;
    recipe.layers.push_back(body);

    // Levels at or below -60 dB mean no rumble, so the pistol's -99 leaves the layer out
    // altogether.
    if (sound.rumbleDb > -60.0) {
        Layer rumble = NoiseLayer(Wave::Pink, ExponentialEnvelope(0.004, length * 1.3, 0.02),
                             {MakeFilter(Filter::Type::LowPass, Curve::Constant(280.0))}, sound.rumbleDb, params.seed + 2);
        rumble.length = length;
        recipe.layers.push_back(rumble);
    }
    return recipe;
}

Recipe Reload(const ReloadParams& params) {
    Recipe recipe;
    // The upper limit also keeps the pitch factor below positive: the sixth click has i = 5 and a
    // factor of 0.5, whereas i = 10 would bring the tone to zero.
    const int clicks = std::clamp(params.clicks, 1, 6);
    // With the defaults and three clicks, the starts are 0, 0.138 and 0.312 s, where even spacing
    // would give 0, 0.12 and 0.24; the tones are 3200, 2880 and 2560 Hz.
    for (int i = 0; i < clicks; ++i) {
        // Each click sits a little later and lower than an even spacing would put it.
        const double at = params.spacing * i * (1.0 + 0.15 * i);
        const double tone = params.tone * (1.0 - 0.1 * i);
        // Every click needs its own layer, although starts can hold a list, because its filter
        // frequency and seed differ from the others.
        Layer click = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0, 0.006, 0.001),
                            {MakeFilter(Filter::Type::BandPass, Curve::Constant(tone), 2.5)}, 0.0,
                            params.seed + static_cast<uint32_t>(i));
        click.starts = {at};
        click.length = 0.006;
        recipe.layers.push_back(click);
        // The ratio of 1.37 is not a whole number, so the ring is no harmonic of the click's band
        // and sounds metallic. It shares the click's start time.
        Layer ring = ToneLayer(Wave::Sine, Curve::Constant(tone * 1.37), ExponentialEnvelope(0.0002, 0.035), -12.0);
        ring.starts = {at};
        recipe.layers.push_back(ring);
    }
    return recipe;
}

// Envelope and pitch times scale with the length, which must be positive. At the default 12 ms,
// the noise envelope gets 4.2 ms and the knock 3 ms, while the knock's pitch heads from 1300 down
// to 910 Hz.
Recipe DryClick(const ClickParams& params) {
    Recipe recipe;
    recipe.length = params.length;
    Layer click = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0, params.length * 0.35, 0.001),
                        {MakeFilter(Filter::Type::BandPass, Curve::Constant(params.tone), 1.4)}, 0.0, params.seed);
    recipe.layers.push_back(click);
    Layer knock = ToneLayer(Wave::Sine, Curve::Points({{0.0, params.tone * 0.5}, {params.length, params.tone * 0.35}}),
                       ExponentialEnvelope(0.0, params.length * 0.25, 0.001), -8.0);
    recipe.layers.push_back(knock);
    return recipe;
}

Recipe LaserShot(const LaserParams& params) {
    Recipe recipe;
    // Both layers use this one curve, so the buzz stays in tune with the beam throughout the
    // sweep.
    const Curve sweep = Curve::Points({{0.0, params.from}, {params.length, params.to}});
    Layer beam = ToneLayer(Wave::Sine, sweep, ExponentialEnvelope(0.002, params.length * 1.4, 0.01), 0.0);
    beam.length = params.length;
    beam.vibrato = {38.0, params.vibrato};
    recipe.layers.push_back(beam);
    Layer buzz = ToneLayer(Wave::Square, sweep, ExponentialEnvelope(0.002, params.length, 0.01), -16.0);
    buzz.duty = 0.3;
    buzz.length = params.length;
    // Tames the square wave's overtones: at 2000 Hz even the second one, at 4000 Hz, lies above
    // the cutoff, while near 300 Hz many pass and the tail buzzes more.
    buzz.filters = {MakeFilter(Filter::Type::LowPass, Curve::Constant(3500.0))};
    recipe.layers.push_back(buzz);
    return recipe;
}

// The envelopes are flat because a decay would be heard again on every pass of the loop. The three
// bands follow the cutoff: at 1200 Hz the roar lies below 1200, the rumble below 400 and the hiss
// around 2640 Hz. Each layer has its own tremolo rate, so they do not swell together.
Recipe FlameLoop(const FlameParams& params) {
    Recipe recipe;
    recipe.loop = true;
    recipe.length = params.length;
    Layer roar = NoiseLayer(Wave::Pink, FlatEnvelope(), {MakeFilter(Filter::Type::LowPass, Curve::Constant(params.cutoff))}, 0.0, params.seed);
    roar.tremolo = {5.3, 0.35};
    recipe.layers.push_back(roar);
    Layer rumble = NoiseLayer(Wave::Noise, FlatEnvelope(), {MakeFilter(Filter::Type::LowPass, Curve::Constant(params.cutoff / 3.0), 0.707, true)},
                         -4.0, params.seed + 1);
    rumble.tremolo = {3.1, 0.5};
    recipe.layers.push_back(rumble);
    Layer hiss = NoiseLayer(Wave::Noise, FlatEnvelope(), {MakeFilter(Filter::Type::BandPass, Curve::Constant(params.cutoff * 2.2), 0.8)},
                       -15.0, params.seed + 2);
    hiss.tremolo = {7.7, 0.4};
    recipe.layers.push_back(hiss);
    return recipe;
}

// Times are fractions or multiples of the length, apart from the short fixed ones in the
// envelopes. At the default 1.8 s, the burst's low-pass falls from 3200 to 420 Hz by 0.72 s, then
// more slowly to 160 Hz at the end.
Recipe Explosion(const ExplosionParams& params) {
    Recipe recipe;
    const double length = params.length;
    Layer burst = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.002, length, 0.02),
                        {MakeFilter(Filter::Type::LowPass, Curve::Points({{0.0, 3200.0 * params.bright}, {length * 0.4, 420.0}, {length, 160.0}}))},
                        0.0, params.seed);
    burst.drive = 0.5;
    recipe.layers.push_back(burst);
    Layer rumble = NoiseLayer(Wave::Pink, ExponentialEnvelope(0.012, length * 1.2, 0.02),
                         {MakeFilter(Filter::Type::LowPass, Curve::Constant(300.0))}, -1.0, params.seed + 1);
    recipe.layers.push_back(rumble);
    // The sub drops to 0.4 of its starting pitch over 70% of the length: 75 to 30 Hz in 1.26 s by
    // default.
    Layer sub = ToneLayer(Wave::Sine, Curve::Points({{0.0, params.sub}, {length * 0.7, params.sub * 0.4}}),
                     ExponentialEnvelope(0.004, length * 0.8, 0.02), 0.0);
    recipe.layers.push_back(sub);
    Layer debris = NoiseLayer(Wave::Crackle, ExponentialEnvelope(0.01, length * 0.5, 0.02),
                         {MakeFilter(Filter::Type::HighPass, Curve::Constant(1500.0))}, -12.0, params.seed + 2);
    debris.density = 60.0;
    recipe.layers.push_back(debris);
    return recipe;
}

Recipe GlassBreak(const GlassParams& params) {
    Recipe recipe;
    Layer shards = ToneLayer(Wave::Sine, Curve::Constant(params.low), ExponentialEnvelope(0.0003, 0.25, 0.01), 0.0);
    // One sine layer is multiplied into shards whose pitches are ratios of its base frequency,
    // from 1.0 up to high / low. The defaults give 3.8, which spans 2500 to 9500 Hz. Low is a
    // divisor here and must not be zero.
    shards.scatter = {std::max(1, params.shards), params.spread, 1.0, params.high / params.low, -14.0, 0.0, 0.4, 1.6};
    // ToneLayer takes no seed, so the one that drives the scatter is set by hand.
    shards.seed = params.seed;
    recipe.layers.push_back(shards);
    Layer shimmer = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0005, 0.09, 0.005),
                          {MakeFilter(Filter::Type::HighPass, Curve::Constant(4500.0))}, -5.0, params.seed + 1);
    recipe.layers.push_back(shimmer);
    Layer crack = NoiseLayer(Wave::Noise, ExponentialEnvelope(0.0, 0.004, 0.001),
                        {MakeFilter(Filter::Type::BandPass, Curve::Constant(3200.0), 1.2)}, 0.0, params.seed + 2);
    recipe.layers.push_back(crack);
    return recipe;
}

Recipe StunLoop(const StunParams& params) {
    Recipe recipe;
    recipe.loop = true;
    recipe.length = params.length;
    Layer buzz = ToneLayer(Wave::Square, Curve::Constant(params.buzz), FlatEnvelope(), -7.0);
    buzz.filters = {MakeFilter(Filter::Type::LowPass, Curve::Constant(650.0))};
    recipe.layers.push_back(buzz);
    Layer crackle = NoiseLayer(Wave::Crackle, FlatEnvelope(), {MakeFilter(Filter::Type::HighPass, Curve::Constant(1800.0))}, 0.0, params.seed);
    crackle.density = params.density;
    recipe.layers.push_back(crackle);
    Layer arc = NoiseLayer(Wave::Noise, FlatEnvelope(), {MakeFilter(Filter::Type::BandPass, Curve::Constant(4200.0), 1.5)}, -16.0, params.seed + 1);
    // The arc pulses twice per buzz cycle, 110 times a second at the default 55 Hz, which ties the
    // noise to the hum.
    arc.tremolo = {params.buzz * 2.0, 0.8};
    recipe.layers.push_back(arc);
    return recipe;
}


void RegisterSoundBlocks() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished. If a registration throws, the
    // flag stays unset and the next call starts again from the first block.
    std::call_once(once, [] {
        RegisterSoundBlock("firearm", {{"class", "tone", "thump", "bright", "seed"}, [](const BlockEntry& e) {
            FirearmParams params;
            params.kind = e.Choice<FirearmClass>("class", "pistol",
                                                 {{"pistol", FirearmClass::Pistol}, {"rifle", FirearmClass::Rifle},
                                                  {"heavy", FirearmClass::Heavy}, {"shotgun", FirearmClass::Shotgun}});
            // The fallback of 0 lies outside the allowed range on purpose: FirearmShot reads it as
            // a request for the class's own value. The same goes for tone and thump.
            params.length = e.Number("length", 0.02, 5.0, 0.0);
            params.tone = e.Number("tone", 50.0, 15000.0, 0.0);
            params.thump = e.Number("thump", 20.0, 400.0, 0.0);
            params.bright = e.Number("bright", 0.1, 4.0, 1.0);
            params.seed = e.Seed();
            return FirearmShot(params);
        }});
        RegisterSoundBlock("reload", {{"clicks", "spacing", "tone", "seed"}, [](const BlockEntry& e) {
            ReloadParams params;
            // Passing the field's own value as the fallback leaves the struct in the header as the
            // one place for defaults; the blocks below do the same.
            params.clicks = e.Integer("clicks", 1, 6, params.clicks);
            params.spacing = e.Number("spacing", 0.01, 1.0, params.spacing);
            params.tone = e.Number("tone", 200.0, 15000.0, params.tone);
            params.seed = e.Seed();
            return Reload(params);
        }});
        RegisterSoundBlock("click", {{"tone", "seed"}, [](const BlockEntry& e) {
            ClickParams params;
            params.tone = e.Number("tone", 200.0, 15000.0, params.tone);
            params.length = e.Number("length", 0.003, 0.2, params.length);
            params.seed = e.Seed();
            return DryClick(params);
        }});
        // No seed is read because both laser layers are tones, with no noise in them.
        RegisterSoundBlock("laser", {{"from", "to", "vibrato"}, [](const BlockEntry& e) {
            LaserParams params;
            params.from = e.Number("from", 20.0, 20000.0, params.from);
            params.to = e.Number("to", 20.0, 20000.0, params.to);
            params.length = e.Number("length", 0.02, 5.0, params.length);
            params.vibrato = e.Number("vibrato", 0.0, 12.0, params.vibrato);
            return LaserShot(params);
        }});
        RegisterSoundBlock("flame", {{"cutoff", "seed"}, [](const BlockEntry& e) {
            FlameParams params;
            params.length = e.Number("length", 0.2, 30.0, params.length);
            params.cutoff = e.Number("cutoff", 50.0, 15000.0, params.cutoff);
            params.seed = e.Seed();
            return FlameLoop(params);
        }});
        RegisterSoundBlock("explosion", {{"sub", "bright", "seed"}, [](const BlockEntry& e) {
            ExplosionParams params;
            params.length = e.Number("length", 0.1, 20.0, params.length);
            params.sub = e.Number("sub", 20.0, 400.0, params.sub);
            params.bright = e.Number("bright", 0.1, 4.0, params.bright);
            params.seed = e.Seed();
            return Explosion(params);
        }});
        RegisterSoundBlock("glass", {{"shards", "low", "high", "spread", "seed"}, [](const BlockEntry& e) {
            GlassParams params;
            params.shards = e.Integer("shards", 1, 128, params.shards);
            params.low = e.Number("low", 100.0, 20000.0, params.low);
            // Low must be read first, since it is the lower bound for high and keeps the pitch
            // ratio at 1 or more. If an entry sets low to 12000 and omits high, the fallback rises
            // from 9500 to 12000 and the shards share one pitch.
            params.high = e.Number("high", params.low, 20000.0, std::max(params.low, params.high));
            params.spread = e.Number("spread", 0.0, 5.0, params.spread);
            params.seed = e.Seed();
            return GlassBreak(params);
        }});
        RegisterSoundBlock("stun", {{"buzz", "density", "seed"}, [](const BlockEntry& e) {
            StunParams params;
            params.length = e.Number("length", 0.2, 30.0, params.length);
            params.buzz = e.Number("buzz", 20.0, 400.0, params.buzz);
            params.density = e.Number("density", 1.0, 2000.0, params.density);
            params.seed = e.Seed();
            return StunLoop(params);
        }});
    });
}

}  // namespace propbox::sounds
