// The generator's PNG and WAV writers, decoded back by SDL's loaders.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "PngWriter.h"
#include "WavEncoder.h"

using assetgen::PngWriter;
using assetgen::WavEncoder;

namespace {

// Round trips in memory check both encoders: synthetic pixels or samples go in, and what SDL reads
// back must match. The PNG cases share one generated image, compared row by row after conversion
// to a fixed byte order. The WAV case first reads header fields straight from the bytes through
// this little-endian helper, which starts at the highest byte, so 0x22 0x56 gives 0x5622 = 22050.
// The caller must keep at + bytes within the buffer.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Transparent runs, a gradient and noise exercise literals, long matches and every filter choice.
std::vector<std::uint8_t> testImage(int w, int h) {
    // Zero fill makes the top third transparent black, since the loop skips those rows. With h =
    // 17, rows 0-4 stay zero, 5-10 hold the gradient and 11-16 the noise; with h = 1 the only row
    // is noise.
    std::vector<std::uint8_t> px(w * h * 4, 0);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(y * w + x) * 4];
            if (y < h / 3) continue;
            if (y < 2 * h / 3) {
                p[0] = static_cast<std::uint8_t>(x * 3), p[1] = static_cast<std::uint8_t>(y * 2), p[2] = 128,
                p[3] = 255;
            } else {
                // Unsigned arithmetic wraps, so the fixed seed gives the same noise on every run.
                seed = seed * 1103515245u + 12345u;
                p[0] = seed >> 24, p[1] = seed >> 16, p[2] = seed >> 8,
                p[3] = static_cast<std::uint8_t>(seed);
            }
        }
    return px;
}

}  // namespace

TEST(PngWriterTest, DecodesToTheSamePixels) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{64, 64}, std::pair{300, 17}}) {
        auto pixels = testImage(w, h);
        auto png = PngWriter::encode(w, h, pixels);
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
        // Rows are compared separately because the surface's pitch may exceed w * 4; the count is
        // of differing rows, not pixels.
        for (int y = 0; y < h; ++y)
            mismatches += std::memcmp(static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                      &pixels[y * w * 4], w * 4) != 0;
        SDL_FreeSurface(rgba);
        EXPECT_EQ(mismatches, 0) << w << "x" << h;
    }
}

TEST(PngWriterTest, RefusesABufferOfTheWrongSize) {
    EXPECT_THROW(PngWriter::encode(2, 2, std::vector<std::uint8_t>(15)), std::runtime_error);
    // An empty buffer does match 0 * 2 * 4 bytes, so this case needs the dimensions themselves to
    // be rejected.
    EXPECT_THROW(PngWriter::encode(0, 2, {}), std::runtime_error);
}

TEST(WavEncoderTest, HeaderFieldsAndClippedSamples) {
    std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    auto wav = WavEncoder::encode(samples, 22050);
    // Stops the test before the fixed-offset reads below could run past a short buffer.
    ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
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
    ASSERT_EQ(length, samples.size() * 2);
    std::vector<std::int16_t> pcm(samples.size());
    std::memcpy(pcm.data(), data, length);
    SDL_FreeWAV(data);
    // Full scale is 32767 on both sides, so -1 gives -32767, not -32768. 0.5 gives 16383.5,
    // rounded to 16384, while 2 and -3 clip to full scale.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}
