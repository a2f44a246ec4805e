#pragma once
// PNG files through libpng: 8-bit RGBA, straight alpha, rows top to bottom.
#include <cstdint>
#include <vector>

namespace assetgen {

class PngWriter {
  public:
    // rgba holds width * height * 4 bytes. Throws std::runtime_error when libpng refuses the image.
    static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace assetgen
