#pragma once
// Reads the header of a RIFF/WAVE file: enough to know a clip's length without decoding it. Every size
// is checked against the bytes actually in the file; anything else is "not a wave file".

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class WavFile {
  public:
    struct Info {
        uint16_t channels = 0;
        uint32_t sampleRate = 0;
        uint16_t bitsPerSample = 0;
        uint32_t byteRate = 0;
        uint32_t dataBytes = 0;  // clamped to the bytes present
        double seconds() const { return byteRate ? static_cast<double>(dataBytes) / byteRate : 0.0; }
    };

    // The header of `path`, or nothing when the file is missing or not a usable wave file.
    static std::optional<Info> read(const std::string& path);
    // Same over bytes in memory (the first bytes of a file suffice when `totalSize` says how long it is).
    static std::optional<Info> parse(const unsigned char* bytes, size_t size, uint64_t totalSize);
};

}  // namespace engine
