// Every generated image decodes to the pixels recorded in tests/data/generated_pixels.txt: changing the
// PNG writer (or anything else on the way) must not change what the game draws.
//
// After an intended change of the art, record the new pixels by running this test with
// BRASSWICK_RECORD_PIXELS=tests/data/generated_pixels.txt (from the source folder).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// FNV-1a over the size and the RGBA rows, independent of how the file packs them.
std::uint64_t pixelDigest(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    std::uint64_t h = 1469598103934665603ull;
    auto feed = [&h](std::uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (int v : {rgba->w, rgba->h})
        for (int i = 0; i < 4; ++i) feed(static_cast<std::uint8_t>(v >> (8 * i)));
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w * 4; ++x) feed(row[x]);
    }
    SDL_FreeSurface(rgba);
    return h;
}

std::map<std::string, std::uint64_t> digestsUnder(const fs::path& root) {
    std::map<std::string, std::uint64_t> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            out[fs::relative(entry.path(), root).generic_string()] = pixelDigest(entry.path());
    return out;
}

}  // namespace

TEST(GeneratedImages, DecodeToTheRecordedPixels) {
    const char* root = std::getenv("BRASSWICK_PIXELS_ROOT");
    auto actual = digestsUnder(root ? fs::path(root) : fs::path(BRASSWICK_GENERATED_ASSETS));
    ASSERT_FALSE(actual.empty());
    if (const char* record = std::getenv("BRASSWICK_RECORD_PIXELS")) {
        std::ofstream out(record, std::ios::trunc);
        for (const auto& [path, digest] : actual) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
            out << hex << ' ' << path << '\n';
        }
        GTEST_SKIP() << "recorded " << actual.size() << " images in " << record;
    }
    std::ifstream in(BRASSWICK_GENERATED_PIXELS);
    ASSERT_TRUE(in) << "no recorded pixels";
    std::map<std::string, std::uint64_t> recorded;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hex, path;
        if (fields >> hex >> path) recorded[path] = std::stoull(hex, nullptr, 16);
    }
    for (const auto& [path, digest] : recorded) {
        auto it = actual.find(path);
        if (it == actual.end())
            ADD_FAILURE() << path << " is no longer generated";
        else
            EXPECT_EQ(it->second, digest) << path << " decodes to other pixels";
    }
    for (const auto& [path, digest] : actual)
        EXPECT_TRUE(recorded.count(path)) << path << " has no recorded pixels";
}
