// SoundRecipeBlocks.h — the app's ready-made sound recipes: firearm shots by class, reload and
// empty clicks, laser, flame, explosion, glass and stun crackle. RegisterSoundBlocks() makes them
// the "block" names of the recipe files (assets/sounds/README.md); code can call them directly.
#pragma once

#include "engine/audio/Synth.h"

namespace propbox::sounds {

using engine::synth::Recipe;

enum class FirearmClass { Pistol, Rifle, Heavy, Shotgun };

// A 1–2 ms transient, a band-passed noise burst whose low-pass falls over the tail and a low
// thump. Zero fields take the class's value: pistol short, rifle sharp, heavy long and low,
// shotgun wide and boomy.
struct FirearmParams {
    FirearmClass kind = FirearmClass::Pistol;
    double length = 0.0;  // seconds
    double tone = 0.0;    // centre of the noise band, Hz
    double thump = 0.0;   // Hz, 50–90 suits
    double bright = 1.0;  // scales where the low-pass starts
    uint32_t seed = 1;
};

struct ReloadParams {
    int clicks = 2;         // two or three short metallic clicks
    double spacing = 0.12;  // seconds between clicks
    double tone = 3200.0;   // Hz
    uint32_t seed = 1;
};

struct ClickParams {  // a single dry click (empty magazine)
    double tone = 2600.0;
    double length = 0.012;
    uint32_t seed = 1;
};

struct LaserParams {  // a sine sweep with a little vibrato
    double from = 2000.0;
    double to = 300.0;
    double length = 0.2;
    double vibrato = 0.5;  // semitones
};

struct FlameParams {  // a looping hiss of low-passed noise with a slow flutter
    double length = 2.0;
    double cutoff = 1200.0;
    uint32_t seed = 1;
};

struct ExplosionParams {  // a low noise burst with a long decay and a sub drop
    double length = 1.8;
    double sub = 75.0;  // Hz where the drop starts
    double bright = 1.0;
    uint32_t seed = 1;
};

struct GlassParams {  // bright, scattered high partials
    int shards = 18;
    double low = 2500.0;  // Hz range of the partials
    double high = 9500.0;
    double spread = 0.09; // seconds over which the shards start
    uint32_t seed = 1;
};

struct StunParams {  // a crackle of random short clicks over a low buzz, looping
    double length = 1.5;
    double buzz = 55.0;
    double density = 90.0;  // clicks per second
    uint32_t seed = 1;
};

Recipe FirearmShot(const FirearmParams& params);
Recipe Reload(const ReloadParams& params);
Recipe DryClick(const ClickParams& params);
Recipe LaserShot(const LaserParams& params);
Recipe FlameLoop(const FlameParams& params);
Recipe Explosion(const ExplosionParams& params);
Recipe GlassBreak(const GlassParams& params);
Recipe StunLoop(const StunParams& params);

// Registers the blocks click, explosion, firearm, flame, glass, laser, reload and stun with the
// engine's recipe reader; once for the process (later calls do nothing). Call it before the
// sound folder is loaded.
void RegisterSoundBlocks();

}  // namespace propbox::sounds
