// AudioLog.h — where the audio layer's messages go. They are written to stderr until the
// owner of the engine log points the hook at it.
#pragma once

#include <string>

namespace engine {

enum class AudioLogLevel { Warning, Error };

using AudioLogHook = void (*)(AudioLogLevel level, const char* message);

// Safe to call from any thread; nullptr restores the stderr default.
void SetAudioLogHook(AudioLogHook hook);
void AudioLog(AudioLogLevel level, const std::string& message);

}  // namespace engine
