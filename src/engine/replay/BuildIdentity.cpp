/*
 * Names a program build together with its asset folder, so that a change in either gives another
 * text. The folder walk collects regular files, and one running 64-bit hash takes in their
 * relative paths and contents; the result is kept per folder string for later calls.
 */
#include "engine/replay/BuildIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace engine::replay {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

void mix(uint64_t& h, const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kFnvPrime;
}

std::string dataIdentity(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified, so without the sort equal folders could hash differently.
    std::sort(files.begin(), files.end());
    uint64_t h = kFnvOffset;
    std::vector<char> buf(1 << 16);
    for (const fs::path& f : files) {
        const std::string rel = fs::relative(f, root, ec).generic_string();
        // The + 1 takes in the terminating zero, which marks where the name ends and the contents
        // begin.
        mix(h, rel.data(), rel.size() + 1);
        std::ifstream in(f, std::ios::binary);
        // The last short block makes read() fail, yet gcount() still counts its bytes; without
        // that test they would be lost.
        while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
            mix(h, buf.data(), size_t(in.gcount()));
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace

std::string buildIdentity(const std::string& assetRoot) {
    // The data is hashed once per folder: a run reads it at start and never changes it.
    static std::map<std::string, std::string> known;
    auto it = known.find(assetRoot);
    if (it == known.end()) it = known.emplace(assetRoot, dataIdentity(assetRoot)).first;
    return std::string(codeIdentity()) + "-" + it->second;
}

}  // namespace engine::replay
