#pragma once
// Minimal PNG writer: 8-bit RGBA, None, Sub or Up filter per row, fixed-Huffman deflate with LZ77.
#include <cstdint>
#include <vector>

namespace assetgen {

class PngEncoder {
  public:
    // rgba holds width * height * 4 bytes, rows top to bottom.
    static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    // zlib stream (header, deflate data, Adler-32) of the given bytes.
    static std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data);
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t adler32(const std::uint8_t* data, std::size_t size);
};

}  // namespace assetgen
