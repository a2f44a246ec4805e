/*
 * Builds a complete WAV file in memory: encode writes a 44-byte header whose sizes follow from the
 * sample count, then the samples, with put emitting each number low byte first.
 */
#include "WavEncoder.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WavEncoder::encode(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Leaves out the first 8 bytes, the tag and this field: 100 samples make 200 data bytes, so
    // 236.
    put(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, static_cast<std::uint32_t>(sampleRate), 4);
    put(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, dataBytes, 4);
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits; -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        put(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace assetgen
