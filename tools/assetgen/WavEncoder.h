#pragma once
// RIFF WAVE writer: PCM, 16-bit, mono.
#include <cstdint>
#include <vector>

namespace assetgen {

class WavEncoder {
  public:
    // Samples are in [-1, 1]; values outside are clipped.
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace assetgen
