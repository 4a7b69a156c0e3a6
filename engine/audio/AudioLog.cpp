/*
 * Passes messages to one process-wide hook, atomic so that it can be swapped while other threads
 * log.
 */
#include "engine/audio/AudioLog.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

void WriteToStderr(AudioLogLevel level, const char* message) {
    std::fprintf(stderr, "[audio] %s: %s\n", level == AudioLogLevel::Error ? "error" : "warning",
                 message);
}

std::atomic<AudioLogHook> logHook{&WriteToStderr};

}  // namespace

void SetAudioLogHook(AudioLogHook hook) {
    // The stored hook is never null, so AudioLog calls it unchecked.
    logHook.store(hook != nullptr ? hook : &WriteToStderr);
}

void AudioLog(AudioLogLevel level, const std::string& message) {
    logHook.load()(level, message.c_str());
}

}  // namespace engine
