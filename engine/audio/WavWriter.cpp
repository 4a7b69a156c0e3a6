/*
 * Writes and reads one fixed form of WAV: a 44-byte header, then mono 32-bit float samples. Open
 * writes the header with a data size of 0, Write counts the samples it has stored, and Close goes
 * back to the start and writes the header again from that count. ReadFloatWav tests the same byte
 * offsets that Header fills, so the two have to change together.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/audio/AudioLog.h"

namespace engine {

namespace {
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
// The top byte is widened first, since shifting an int of 128 or more by 24 runs into the sign
// bit.
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

constexpr int kHeaderBytes = 44;

// RIFF / WAVE / fmt (IEEE float, mono) / data, with the given payload size.
void Header(unsigned char* h, int sampleRate, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The 36 is the header's 44 bytes less the 8 of the tag and this size: 1000 samples give 4000
    // data bytes and 4036 here.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 3);   // IEEE float
    Put16(h + 22, 1);   // mono
    Put32(h + 24, uint32_t(sampleRate));
    Put32(h + 28, uint32_t(sampleRate) * 4);
    Put16(h + 32, 4);
    Put16(h + 34, 32);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}
}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, std::string& error) {
    // Finishes a file still open from before, while its own rate and sample count are still in
    // place.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    samples_ = 0;
    failed_ = false;
    unsigned char h[kHeaderBytes];
    Header(h, sampleRate, 0);
    if (std::fwrite(h, 1, kHeaderBytes, file_) != kHeaderBytes) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    rate_ = sampleRate;   // Close writes the header again, with the sizes
    return true;
}

void WavWriter::Write(const float* samples, int count) {
    if (!file_ || count <= 0 || failed_) return;
    // A WAV file's sizes are 32-bit: a run past them keeps its first four gigabytes.
    const int64_t room = (int64_t(std::numeric_limits<uint32_t>::max()) - 36) / 4 - samples_;
    // The room allows 1073741814 samples in all, so the byte count Close casts to 32 bits fits,
    // even with the 36 added.
    const int64_t n = std::min<int64_t>(count, room);
    if (n <= 0) return;
    if (std::fwrite(samples, 4, size_t(n), file_) != size_t(n)) {
        // Stops further writes until the next Open, so the log gets one line and not one per call.
        // The failed block is not counted, even if part of it was stored.
        failed_ = true;
        AudioLog(AudioLogLevel::Warning, "The sound recording could not be written further");
        return;
    }
    samples_ += n;
}

void WavWriter::Close() {
    if (!file_) return;
    unsigned char h[kHeaderBytes];
    Header(h, rate_, uint32_t(samples_ * 4));
    if (std::fseek(file_, 0, SEEK_SET) == 0) std::fwrite(h, 1, kHeaderBytes, file_);
    std::fclose(file_);
    file_ = nullptr;
}

bool ReadFloatWav(const std::string& path, int& sampleRate, std::vector<float>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[kHeaderBytes];
    const bool ok = std::fread(h, 1, kHeaderBytes, f) == kHeaderBytes && std::memcmp(h, "RIFF", 4) == 0 &&
                    std::memcmp(h + 8, "WAVEfmt ", 8) == 0 && Get16(h + 20) == 3 && Get16(h + 22) == 1 &&
                    Get16(h + 34) == 32 && std::memcmp(h + 36, "data", 4) == 0;
    if (ok) {
        sampleRate = int(Get32(h + 24));
        samples.resize(Get32(h + 40) / 4);
        // The header's size is only a claim; this trims to what was really read, so a file cut
        // short gives fewer samples and still returns true.
        samples.resize(std::fread(samples.data(), 4, samples.size(), f));
    }
    std::fclose(f);
    return ok;
}

}  // namespace engine
