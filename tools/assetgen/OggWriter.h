#pragma once
// Ogg Vorbis files through libvorbis: stereo float samples, fixed encoder settings and a fixed stream
// serial number, so the same samples give the same bytes with the same libvorbis.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct OggTrack {
    std::vector<float> left, right;  // the same length, in [-1, 1]
    int sampleRate = 44100;
    float quality = 0.2f;  // libvorbis VBR quality, -0.1 … 1
    std::uint32_t serial = 1;
    // Vorbis comments, e.g. {"LOOPSTART", "132300"}: SDL_mixer loops between LOOPSTART and
    // LOOPSTART + LOOPLENGTH (in samples) instead of the whole file.
    std::vector<std::pair<std::string, std::string>> comments;
};

class OggWriter {
  public:
    // Throws std::runtime_error when the encoder refuses the settings.
    static std::vector<std::uint8_t> encode(const OggTrack& track);
    // Decodes a file made by encode (to check what the player will hear); empty channels when it fails.
    static void decode(const std::vector<std::uint8_t>& bytes, std::vector<float>& left, std::vector<float>& right);
};

}  // namespace assetgen
