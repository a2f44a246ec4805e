/*
 * Byte helpers append little-endian fields and chunk tags to a vector, and makeWav uses them to
 * lay out a complete file from a WavSpec. TempRoot owns a directory on disk, writes such files
 * into it under clip names and deletes the directory when it goes out of scope.
 */
#pragma once
// Small WAV files written on the fly, in a temporary resource root.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace audiotest {

// Low byte first, as RIFF requires: 8000 (0x1F40) becomes 40 1F. Bits above the lowest 16 are
// dropped.
inline void put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(std::vector<unsigned char>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void tag(std::vector<unsigned char>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
}

// The defaults give 4000 / 8000 = 0.5 s of mono sound in 8000 data bytes.
struct WavSpec {
    uint32_t sampleRate = 8000;
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t frames = 4000;
    uint32_t oddChunkBytes = 0;  // >0: a "LIST" chunk of this (odd) size before "data"
    uint32_t claimedData = 0;    // >0: the data chunk claims this many bytes (more than written)
};

// PCM silence with a correct header.
inline std::vector<unsigned char> makeWav(const WavSpec& s) {
    // Bytes per frame over all channels: 2 channels of 16 bits make 4.
    uint32_t block = s.channels * (s.bits / 8u);
    uint32_t data = s.frames * block;
    std::vector<unsigned char> b;
    tag(b, "RIFF");
    put32(b, 0);  // patched below
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    // Format tag 1 is plain PCM, whose fmt body is the 16 bytes announced above.
    put16(b, 1);
    put16(b, s.channels);
    put32(b, s.sampleRate);
    put32(b, s.sampleRate * block);
    put16(b, block);
    put16(b, s.bits);
    if (s.oddChunkBytes) {
        tag(b, "LIST");
        put32(b, s.oddChunkBytes);
        // Chunks start at even offsets, so 7 bytes are written as 8 while the size field still
        // says 7.
        b.insert(b.end(), s.oddChunkBytes + (s.oddChunkBytes & 1), 'i');
    }
    tag(b, "data");
    put32(b, s.claimedData ? s.claimedData : data);
    b.insert(b.end(), data, 0);
    // The RIFF size leaves out its own tag and size field: a default file of 8044 bytes stores
    // 8036.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
    return b;
}

// The process id keeps parallel test processes apart; within one process, roots alive together
// need different names. Pass it by reference, since a copy's destructor would delete the directory
// too.
struct TempRoot {
    std::filesystem::path path;
    explicit TempRoot(const std::string& name) {
        path = std::filesystem::temp_directory_path() /
               ("brasswick-audio-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        // Only "sound" is created, so clip names have to start with "sound/".
        std::filesystem::create_directories(path / "sound");
    }
    ~TempRoot() { std::filesystem::remove_all(path); }
    // Writes "<root>/<clip>.wav".
    std::string writeWav(const std::string& clip, const WavSpec& spec) const {
        auto file = path / (clip + ".wav");
        auto bytes = makeWav(spec);
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
};

}  // namespace audiotest
