// SoundLibrary.h — reads every recipe file (*.json) of a folder into clips by name, and renders
// their samples: all at once, or a file's when it is prepared (or a clip's at its first use), and
// lets them go again when asked. A bad file or sound is logged with the file, entry and fault,
// and skipped; loading never throws for bad content.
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
    std::map<std::string, std::vector<AudioClipPtr>, std::less<>> files;   // each file's clips, by file name
    std::vector<std::string> errors;  // also sent to the audio log

    AudioClipPtr Find(std::string_view name) const;  // empty when missing
    // Renders the samples of the files' clips that hold none, on `threads` workers (0: one a
    // core, at most 8). Unknown file names are passed over.
    void Prepare(const std::vector<std::string>& fileNames, int threads = 0) const;
    // Lets the samples of the files' clips go (made again at their next use); the bytes freed.
    size_t Release(const std::vector<std::string>& fileNames) const;
    size_t HeldBytes() const;   // samples held by all clips
};

// Files are read in name order; a name defined twice keeps its first definition. With `render`
// every sound is rendered now, spread over `threads` workers (0: one per core, at most 8; the
// result does not depend on it), and a sound that fails is reported and skipped; without, a
// clip's samples are made when its file is prepared or it is first played (a failure is then
// logged and the clip is silent).
SoundSet LoadSoundFolder(const std::filesystem::path& folder, int threads = 0, bool render = true);

}  // namespace engine
