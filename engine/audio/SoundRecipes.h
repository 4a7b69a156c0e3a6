// SoundRecipes.h — reads the text of one recipe file (JSON, described in assets/sounds/README.md)
// into recipes. A sound that does not parse is reported — file, entry, field and what is
// wrong — and left out; the others still load.
#pragma once

#include "engine/audio/Synth.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

struct ParsedSounds {
    std::vector<Recipe> recipes;
    std::vector<std::string> errors;  // "file: entry: field: what is wrong"
};

ParsedSounds ParseSoundFile(std::string_view text, const std::string& fileName);

}  // namespace engine::synth
