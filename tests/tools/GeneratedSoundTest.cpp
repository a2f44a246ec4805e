// The generated sound as the player gets it: each music file decoded, measured and checked at its loop;
// each effect checked for clicks at its edges and for its peak.
#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/catalogue/SoundCodes.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
    int rate = 0, channels = 0;
    long long loopStart = -1, loopLength = -1;  // from the LOOPSTART / LOOPLENGTH comments
    long long declared = 0;                     // the stream's own length in samples
    std::vector<float> l, r;
};

fs::path musicFile(int index) {
    return fs::path(BRASSWICK_GENERATED_ASSETS) / "sound" / ("music_" + std::to_string(index) + ".ogg");
}

bool decode(const fs::path& file, Decoded& d) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    d.rate = static_cast<int>(vi->rate);
    d.channels = vi->channels;
    d.declared = ov_pcm_total(&vf, -1);
    vorbis_comment* vc = ov_comment(&vf, -1);
    if (const char* s = vorbis_comment_query(vc, "LOOPSTART", 0)) d.loopStart = std::atoll(s);
    if (const char* s = vorbis_comment_query(vc, "LOOPLENGTH", 0)) d.loopLength = std::atoll(s);
    int section = 0;
    float** pcm = nullptr;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        d.l.insert(d.l.end(), pcm[0], pcm[0] + n);
        d.r.insert(d.r.end(), pcm[d.channels - 1], pcm[d.channels - 1] + n);
    }
    ov_clear(&vf);
    return n == 0;
}

struct Measure {
    double lufs = 0, truePeakDb = 0;
};

Measure measure(const Decoded& d) {
    ebur128_state* st =
        ebur128_init(2, static_cast<unsigned long>(d.rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    std::vector<float> frames(d.l.size() * 2);
    for (std::size_t i = 0; i < d.l.size(); ++i) frames[2 * i] = d.l[i], frames[2 * i + 1] = d.r[i];
    ebur128_add_frames_float(st, frames.data(), d.l.size());
    Measure m;
    ebur128_loudness_global(st, &m.lufs);
    double a = 0, b = 0;
    ebur128_true_peak(st, 0, &a);
    ebur128_true_peak(st, 1, &b);
    m.truePeakDb = 20 * std::log10(std::max({a, b, 1e-9}));
    ebur128_destroy(&st);
    return m;
}

// The step the player hears from the loop's last sample back to its first, and the step the music
// itself takes there (into the run-on past the loop's end): a click is a jump well beyond the music's.
struct Seam {
    float jump = 0, natural = 0;
};

Seam seam(const std::vector<float>& x, std::size_t start, std::size_t end) {
    return {std::fabs(x[start] - x[end - 1]), std::fabs(x[end] - x[end - 1])};
}

double rmsDb(const std::vector<float>& x, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += double(x[i]) * x[i];
    return 10 * std::log10(sum / double(n) + 1e-20);
}

struct Track {
    int index;
    const char* scene;
    bool intro;  // whether the loop leaves an intro behind it
};
constexpr Track kTracks[] = {{0, "title", true},     {1, "hub", true},     {2, "shop", true}, {3, "attribute", true},
                             {4, "inventory", true}, {5, "battle", true}, {6, "boss", true}};

}  // namespace

TEST(GeneratedMusic, LengthLoopSeamPeakAndLoudness) {
    std::vector<double> loudness;
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.scene);
        Decoded d;
        ASSERT_TRUE(decode(musicFile(t.index), d)) << musicFile(t.index);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, 2);
        ASSERT_GT(d.loopLength, 0) << "no LOOPLENGTH comment";
        ASSERT_GE(d.loopStart, 0) << "no LOOPSTART comment";
        const auto start = static_cast<std::size_t>(d.loopStart), length = static_cast<std::size_t>(d.loopLength);
        // The file runs on a little past the loop's end, so the codec's last blocks leave the seam clean.
        EXPECT_EQ(d.declared, static_cast<long long>(d.l.size()));
        ASSERT_LT(start + length, d.l.size());
        EXPECT_LT(d.l.size() - (start + length), std::size_t(d.rate));
        const double loopSeconds = double(length) / d.rate;
        EXPECT_GE(loopSeconds, 90.0) << "the loop repeats too soon";
        if (t.intro) {
            EXPECT_GT(start, 0u);
        }

        for (const auto* ch : {&d.l, &d.r}) {
            Seam s = seam(*ch, start, start + length);
            EXPECT_LE(s.jump, s.natural + 0.01f) << "a click where the loop goes back";
        }
        // No gap: the music sounds on both sides of the seam.
        EXPECT_GT(rmsDb(d.l, start + length - 4410, 4410), -45.0);
        EXPECT_GT(rmsDb(d.l, start, 4410), -45.0);

        Measure m = measure(d);
        EXPECT_LE(m.truePeakDb, -1.0);
        loudness.push_back(m.lufs);
        std::printf("  %-9s %6.1f s (loop from %5.2f s, %6.2f s long)  %6.2f LUFS  %5.2f dBTP\n", t.scene,
                    double(d.l.size()) / d.rate, double(start) / d.rate, loopSeconds, m.lufs, m.truePeakDb);
    }
    ASSERT_EQ(loudness.size(), std::size(kTracks));
    double mean = 0;
    for (double v : loudness) mean += v / double(loudness.size());
    for (std::size_t i = 0; i < loudness.size(); ++i)
        EXPECT_NEAR(loudness[i], mean, 1.0) << kTracks[i].scene << " is out of step with the others";
}

// SDL_mixer itself: each file decodes to its whole length and the music reports the loop it will take.
TEST(GeneratedMusic, DecodesThroughTheMixerToItsLengthWithItsLoop) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GTEST_SKIP() << Mix_GetError();
    }
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.scene);
        Decoded d;
        ASSERT_TRUE(decode(musicFile(t.index), d));
        const std::string file = musicFile(t.index).string();
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_EQ(chunk->alen / 4, d.l.size()) << "16-bit stereo frames";
        Mix_FreeChunk(chunk);

        Mix_Music* music = Mix_LoadMUS(file.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
        EXPECT_NEAR(Mix_MusicDuration(music), double(d.l.size()) / 44100, 1e-3);
        EXPECT_NEAR(Mix_GetMusicLoopStartTime(music), double(d.loopStart) / 44100, 1e-3);
        EXPECT_NEAR(Mix_GetMusicLoopLengthTime(music), double(d.loopLength) / 44100, 1e-3);
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Every effect the sound player makes by default exists, starts and ends at silence (no click when it
// starts or is cut), keeps its peak below full scale and is not silent.
TEST(GeneratedEffects, EdgesAndPeaks) {
    for (int i = 0; i < game::SoundCode::DefaultCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fx_%02d.wav", i);
        SCOPED_TRACE(name);
        const fs::path file = fs::path(BRASSWICK_GENERATED_ASSETS) / "sound" / name;
        SDL_AudioSpec format;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &format, &data, &bytes), nullptr) << SDL_GetError();
        std::vector<float> x(bytes / 2);
        for (std::size_t k = 0; k < x.size(); ++k) x[k] = reinterpret_cast<const Sint16*>(data)[k] / 32768.0f;
        SDL_FreeWAV(data);
        ASSERT_EQ(format.format, AUDIO_S16LSB);
        ASSERT_EQ(format.channels, 1);
        const std::size_t ms = static_cast<std::size_t>(format.freq / 1000);
        ASSERT_GT(x.size(), 20 * ms);
        float peak = 0, head = 0, tail = 0;
        for (float v : x) peak = std::max(peak, std::fabs(v));
        for (std::size_t k = 0; k < ms; ++k) head = std::max(head, std::fabs(x[k]));
        for (std::size_t k = x.size() - ms; k < x.size(); ++k) tail = std::max(tail, std::fabs(x[k]));
        EXPECT_LE(std::fabs(x.front()), 1e-4f);
        EXPECT_LE(std::fabs(x.back()), 1e-4f);
        EXPECT_LE(head, 0.25f * peak) << "starts with a click";
        EXPECT_LE(tail, 0.05f * peak) << "is cut off while it still sounds";
        EXPECT_LE(peak, 0.85f);  // about -1.4 dBFS
        EXPECT_GE(peak, 0.3f);
    }
}
