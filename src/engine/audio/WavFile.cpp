/*
 * Walks the chunks of a RIFF/WAVE header to find the sample format and the length of the sound
 * data, without decoding samples. read() loads at most the first 64 KiB of a file and hands it to
 * parse() with the full file length. parse() needs the format chunk before the data chunk and is
 * done once it reaches the data chunk's header.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t le32(const unsigned char* p) {
    // Widening first keeps the top byte's shift out of the sign bit of int. The bytes 44 AC 00 00
    // give 44100.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WavFile::Info> WavFile::parse(const unsigned char* bytes, size_t size, uint64_t totalSize) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return {};
    Info info;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = bytes + pos;
        uint64_t chunkSize = le32(chunk + 4);
        size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || body + 16 > size) return {};
            info.channels = le16(bytes + body + 2);
            info.sampleRate = le32(bytes + body + 4);
            info.byteRate = le32(bytes + body + 8);
            info.bitsPerSample = le16(bytes + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || info.byteRate == 0) return {};
            // The length is judged against the whole file, not the loaded part: with the body at
            // 44, a file of 1044 bytes and a stated size of 4000 give 1000.
            uint64_t present = totalSize > body ? totalSize - body : 0;
            info.dataBytes = static_cast<uint32_t>(std::min(chunkSize, present));
            return info;
        }
        // The sum is 64-bit, so a huge stated size cannot wrap round and send the walk backwards.
        uint64_t next = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
        if (next > size) return {};
        pos = static_cast<size_t>(next);
    }
    return {};
}

std::optional<WavFile::Info> WavFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    auto end = in.tellg();
    if (end <= 0) return {};
    uint64_t total = static_cast<uint64_t>(end);
    // Headers sit at the front; metadata chunks before "data" are small in practice.
    size_t want = static_cast<size_t>(std::min<uint64_t>(total, 64 * 1024));
    std::vector<unsigned char> head(want);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(want))) return {};
    return parse(head.data(), head.size(), total);
}

}  // namespace engine
