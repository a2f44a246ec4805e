// The generator's own PNG and WAV writers, decoded back by SDL's loaders.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PngEncoder.h"
#include "WavEncoder.h"

using assetgen::PngEncoder;
using assetgen::WavEncoder;

namespace {

// Reads the big-endian integers PNG uses for lengths, sizes and CRCs. There is no bounds check, so
// the caller must ensure that at + 3 lies inside the vector.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Goes from the last byte down, so the byte at the highest offset ends up most significant: 22 56
// 00 00 (hex) gives 0x5622, which is 22050.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Transparent runs, a gradient and noise exercise literals, long matches and every filter choice.
std::vector<std::uint8_t> testImage(int w, int h) {
    std::vector<std::uint8_t> px(w * h * 4, 0);
    // The fixed seed makes every call with the same size return the same pixels.
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(y * w + x) * 4];
            // For h = 64, rows 0-20 stay zero, 21-41 hold the gradient and 42-63 the noise. For h
            // = 1 both limits are 0, so the single row is noise.
            if (y < h / 3) continue;
            if (y < 2 * h / 3) {
                p[0] = static_cast<std::uint8_t>(x * 3), p[1] = static_cast<std::uint8_t>(y * 2), p[2] = 128,
                p[3] = 255;
            } else {
                seed = seed * 1103515245u + 12345u;
                p[0] = seed >> 24, p[1] = seed >> 16, p[2] = seed >> 8,
                p[3] = static_cast<std::uint8_t>(seed);
            }
        }
    return px;
}

}  // namespace

TEST(PngEncoderTest, ChecksumsMatchKnownValues) {
    const char* text = "123456789";
    auto bytes = reinterpret_cast<const std::uint8_t*>(text);
    EXPECT_EQ(PngEncoder::crc32(bytes, 9), 0xCBF43926u);
    // The low half is 1 plus the byte sum: 1 + 477 = 478 = 0x01DE.
    EXPECT_EQ(PngEncoder::adler32(bytes, 9), 0x091E01DEu);
}

TEST(PngEncoderTest, HeaderAndChunkCrcsAreValid) {
    auto png = PngEncoder::encode(70, 33, testImage(70, 33));
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, a whole IHDR chunk (4 length + 4 type + 13 data + 4 CRC) and an empty IEND; this
    // also keeps the fixed offsets read below in range.
    ASSERT_GE(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(be32(png, 16), 70u);
    EXPECT_EQ(be32(png, 20), 33u);
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 6);  // RGBA
    std::size_t at = 8;
    bool sawEnd = false;
    while (at + 12 <= png.size()) {
        std::uint32_t len = be32(png, at);
        ASSERT_LE(at + 12 + len, png.size());
        // The CRC covers type and data but not the length field. IHDR at 8 with len 13 has its CRC
        // at 29, and the next chunk starts at 33.
        EXPECT_EQ(PngEncoder::crc32(png.data() + at + 4, len + 4), be32(png, at + 8 + len));
        // Overwritten on each pass, so it ends true only when IEND is the last chunk.
        sawEnd = std::memcmp(png.data() + at + 4, "IEND", 4) == 0;
        at += 12 + len;
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(at, png.size());
}

TEST(PngEncoderTest, DecodesToTheSamePixels) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{64, 64}, std::pair{300, 17}}) {
        auto pixels = testImage(w, h);
        auto png = PngEncoder::encode(w, h, pixels);
        // The stream reads png's own memory without copying it, so png must outlive the load; the
        // 1 passed below closes the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
        SDL_Surface* loaded = IMG_Load_RW(rw, 1);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba =
            SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, w);
        ASSERT_EQ(rgba->h, h);
        int mismatches = 0;
        // Rows are compared one at a time because the surface's pitch may exceed w * 4.
        for (int y = 0; y < h; ++y)
            mismatches += std::memcmp(static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                      &pixels[y * w * 4], w * 4) != 0;
        SDL_FreeSurface(rgba);
        EXPECT_EQ(mismatches, 0) << w << "x" << h;
    }
}

TEST(WavEncoderTest, HeaderFieldsAndClippedSamples) {
    std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    auto wav = WavEncoder::encode(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48 here.
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(le(wav, 24, 4), 22050u);  // sample rate
    EXPECT_EQ(le(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(le(wav, 34, 2), 16u);     // bits per sample
    EXPECT_EQ(le(wav, 40, 4), samples.size() * 2);

    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &data,
                             &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // Must hold before the memcpy, which would otherwise overrun pcm.
    ASSERT_EQ(length, samples.size() * 2);
    std::vector<std::int16_t> pcm(samples.size());
    std::memcpy(pcm.data(), data, length);
    SDL_FreeWAV(data);
    // Samples are limited to ±1 and scaled by 32767, so -1 gives -32767 rather than -32768, and
    // 0.5 (16383.5) rounds up to 16384.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}
