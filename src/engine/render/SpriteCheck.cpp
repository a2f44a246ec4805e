/*
 * Finds broken sprite references in a JSON document before anything is drawn. check() walks the
 * tree, and each non-empty string under a "sprite" key gets a verdict: its path is checked,
 * resolved to a file, and the file's first and last bytes are tested as PNG. The first bad one
 * throws an AssetError carrying the JSON pointer to it. Pixel data is not decoded, so damage in
 * the middle of an image goes unnoticed.
 */
#include "engine/render/SpriteCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/AssetError.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {

// The CRC-32 that PNG chunks carry, with the table built on the first call.
uint32_t crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t be32(const uint8_t* p) {
    // Widening before the shift keeps a first byte of 128 or more from overflowing a signed int.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// "~1" and "~0" as a JSON pointer writes them.
std::string pointerPart(const std::string& key) {
    std::string out;
    // One pass over the original characters, so the "~" of an added "~1" is not escaped again:
    // "a/b~c" gives "a~1b~0c".
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

}  // namespace

// Returns the problem as text, or an empty string if none is found.
std::string SpriteCheck::pngProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "cannot open " + path;
    const std::streamoff size = in.tellg();
    if (size <= 0) return path + " is empty";
    // Signature, chunk length and type, IHDR data and its CRC make 33 bytes; with the 12 of the
    // end chunk, a file under 45 is refused and the two reads never overlap.
    constexpr std::streamoff kHead = 8 + 8 + 13 + 4, kEnd = 12;
    if (size < kHead + kEnd) return path + " is too short for a PNG image";
    std::array<uint8_t, kHead> head{};
    std::array<uint8_t, kEnd> end{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), kHead);
    in.seekg(size - kEnd);
    in.read(reinterpret_cast<char*>(end.data()), kEnd);
    // A failed read leaves the stream failed, so one test covers both.
    if (!in) return "cannot read " + path;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr uint8_t kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin()))
        return path + " is not a PNG image";
    // The CRC covers the chunk type and data, 4 + 13 = 17 bytes from offset 12, and is stored
    // right after them at 29.
    if (be32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R' ||
        crc32(&head[12], 17) != be32(&head[29]))
        return path + " has a damaged PNG header";
    if (be32(&head[16]) == 0 || be32(&head[20]) == 0) return path + " is an image of no pixels";
    // The end chunk must be the very last bytes, so extra data after it is reported here too.
    if (!std::equal(std::begin(kIend), std::end(kIend), end.begin()))
        return path + " is cut short (no PNG end)";
    return "";
}

// Remembered per sprite name, so a name used many times has its file read once; an empty verdict
// means no problem.
const std::string& SpriteCheck::verdict(const std::string& sprite) {
    auto it = verdicts_.find(sprite);
    if (it != verdicts_.end()) return it->second;
    std::string why;
    if (!Resources::safePath(sprite)) {
        why = "unsafe resource path";
    } else if (const std::string file = resolver_ ? resolver_(sprite) : std::string(); file.empty()) {
        why = "no such resource";
    } else {
        why = pngProblem(file);
    }
    return verdicts_.emplace(sprite, std::move(why)).first->second;
}

void SpriteCheck::walk(const Json& node, const std::string& file, std::vector<Step>& at) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // The step points at the key inside the JSON, which must stay unchanged during the
            // walk.
            at.push_back({&it.key(), 0});
            if (it.key() == "sprite" && it->is_string() && !it->get_ref<const std::string&>().empty()) {
                const std::string& sprite = it->get_ref<const std::string&>();
                if (const std::string& why = verdict(sprite); !why.empty())
                    throw AssetError(file, pointerOf(at), "sprite \"" + sprite + "\": " + why);
            } else {
                // An empty "sprite" string also lands here and is accepted, since walk() ignores
                // scalars.
                walk(*it, file, at);
            }
            at.pop_back();
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            at.push_back({nullptr, i});
            walk(node[i], file, at);
            at.pop_back();
        }
    }
}

// For the third entry of "units" this gives "/units/2/sprite".
std::string SpriteCheck::pointerOf(const std::vector<Step>& at) {
    std::string where;
    for (const Step& s : at) where += "/" + (s.key ? pointerPart(*s.key) : std::to_string(s.index));
    return where;
}

void SpriteCheck::check(const Json& root, const std::string& file) {
    std::vector<Step> at;
    walk(root, file, at);
}

}  // namespace engine
