// WavWriter.h — streams mono 32-bit float samples into a WAV file: the header is written at
// once with room for the sizes, samples are appended as they come, and Close fills the sizes in,
// so a run that ends early still leaves a file that most readers take.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or truncates) `path` for `sampleRate` samples a second; false, with `error` set,
    // when it cannot be written.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    void Write(const float* samples, int count);   // nothing when not open
    void Close();                                  // fills the sizes in; harmless when not open
    bool IsOpen() const { return file_ != nullptr; }
    int64_t Samples() const { return samples_; }
    const std::string& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int rate_ = 0;
    int64_t samples_ = 0;
    bool failed_ = false;
};

// Reads back a file WavWriter wrote (mono float): its rate and samples; false when it is not one.
bool ReadFloatWav(const std::string& path, int& sampleRate, std::vector<float>& samples);

}  // namespace engine
