// SoundRecipes.h — reads the text of one recipe file (JSON, described in assets/sounds/README.md)
// into recipes, and keeps the registry of named blocks that a sound's "block" field picks. A
// sound that does not parse is reported — file, entry, field and what is wrong — and left out.
#pragma once

#include "engine/audio/Synth.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

struct ParsedSounds {
    std::vector<Recipe> recipes;
    std::vector<std::string> errors;  // "file: entry: field: what is wrong"
};

ParsedSounds ParseSoundFile(std::string_view text, const std::string& fileName);

// ---- blocks: ready-made recipes that take a few parameters, registered by whoever owns them.

// A block's entry as its parser sees it: typed reads of the parameters beside "block". A bad
// value throws RecipeError naming its field; the file reader reports it and skips the sound.
class BlockEntry {
public:
    explicit BlockEntry(const nlohmann::json& entry) : entry_(entry) {}
    double Number(const char* key, double low, double high, double fallback) const;
    int Integer(const char* key, int low, int high, int fallback) const;   // a whole number
    std::string String(const char* key, const std::string& fallback) const;
    uint32_t Seed(uint32_t fallback = 1) const;   // "seed", 0 to 2^30
    // The string at `key` (or `fallback`) looked up in `choices`; reports the choices otherwise.
    template <class T>
    T Choice(const char* key, const std::string& fallback, const std::map<std::string, T>& choices) const {
        const std::string text = String(key, fallback);
        const auto it = choices.find(text);
        if (it != choices.end()) return it->second;
        std::string list;
        for (const auto& [name, value] : choices) list += (list.empty() ? "" : ", ") + name;
        Fail(key, "\"" + text + "\" is not one of " + list);
    }
    [[noreturn]] static void Fail(const std::string& field, const std::string& what);

private:
    const nlohmann::json& entry_;
};

struct SoundBlock {
    // The parameters the block reads besides a sound's own fields; any other field is reported.
    std::vector<std::string> fields;
    std::function<Recipe(const BlockEntry&)> parse;
};

// Adds a block under `name` for every file read after it. A name taken already is a wiring
// mistake: it is logged to the audio log and refused (false), and the first block stays.
bool RegisterSoundBlock(const std::string& name, SoundBlock block);
bool HasSoundBlock(const std::string& name);

}  // namespace engine::synth
