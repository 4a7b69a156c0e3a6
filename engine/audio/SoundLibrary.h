// SoundLibrary.h — reads every recipe file (*.json) of a folder and renders its sounds into
// clips by name. A bad file or sound is logged with the file, entry and fault, and skipped;
// loading never throws for bad content.
#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundSet {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::vector<std::string> errors;  // also sent to the audio log

    AudioClipPtr Find(std::string_view name) const;  // empty when missing
};

// Files are read in name order; a name defined twice keeps its first definition. Rendering is
// spread over `threads` workers (0: one per core, at most 8); the result does not depend on it.
SoundSet LoadSoundFolder(const std::filesystem::path& folder, int threads = 0);

}  // namespace engine
