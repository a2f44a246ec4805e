/*
 * Turns raw RGBA pixels into a complete PNG held in memory. encode filters each row, zlibCompress
 * wraps the result in a zlib stream, and deflateFixed does the packing with a hash-chain match
 * search and Deflate's fixed Huffman codes. BitWriter sits beneath it and appends bits to the same
 * output vector that the header bytes are already in. The checksums cover different data: Adler-32
 * the uncompressed bytes, CRC-32 each chunk as stored.
 */
#include "PngEncoder.h"

#include <array>

namespace assetgen {
namespace {

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Deflate packs fields least-significant bit first.
    void bits(std::uint32_t value, int count) {
        // Fewer than eight bits are pending between calls, so the 64-bit accumulator has ample
        // room. value must have no bits set above count, or they would leak into the next field.
        acc_ |= static_cast<std::uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes are defined most-significant bit first, so they go in reversed.
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        // For example, the 8-bit code 0x30 (00110000) goes out as 0x0C (00001100).
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    // Pads the last partial byte with zeros. Call it once, after the final code; earlier it would
    // put stray bits into the stream.
    void flush() {
        if (used_ > 0) bits(0, 8 - used_);
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

// These ranges are fixed by Deflate, so no code table has to be stored. Symbols below 256 are
// literal bytes, 256 ends the block and higher ones stand for match lengths. Symbol 65 becomes
// 0x71 in 8 bits.
void writeLiteralLength(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + (symbol - 280), 8);
}

// Index i belongs to symbol 257 + i: the shortest length it covers, with the extra bits below
// adding the rest. Length 258 has an entry of its own without extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of at least 1, or the downward searches would run off
// the tables. Length 20 finds base 19 at index 12, so it writes symbol 269 and the value 1 in two
// bits. Distance 100 finds base 97, code 13, and writes 3 in five bits.
void writeMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;
    writeLiteralLength(w, 257 + li);
    if (kLengthExtra[li] > 0) w.bits(length - kLengthBase[li], kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.code(di, 5);
    if (kDistExtra[di] > 0) w.bits(distance - kDistBase[di], kDistExtra[di]);
}

void deflateFixed(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    constexpr int kWindow = 32768;
    constexpr int kHashBits = 15;
    constexpr int kMaxChain = 6;
    constexpr int kMaxMatch = 258;
    BitWriter w(out);
    w.bits(1, 1);  // final block
    w.bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(in.size());
    // head holds the newest position for each hash, and prev, a ring indexed by position modulo
    // the window, leads from there to older ones. -1 ends a chain.
    std::vector<int> head(1 << kHashBits, -1);
    std::vector<int> prev(kWindow, -1);
    auto hashAt = [&](int i) {
        std::uint32_t v = in[i] | (in[i + 1] << 8) | (in[i + 2] << 16);
        return static_cast<int>((v * 2654435761u) >> (32 - kHashBits));
    };
    auto insert = [&](int i) {
        // The hash reads three bytes, so the last two positions are never entered.
        if (i + 2 >= n) return;
        int h = hashAt(i);
        prev[i % kWindow] = head[h];
        head[h] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < n) {
            int cand = head[hashAt(i)];
            int limit = std::min(kMaxMatch, n - i);
            // Stopping at a distance of 32767 means the ring slot of cand has not been reused yet.
            // The chain limit trades some compression for speed.
            for (int chain = 0; cand >= 0 && i - cand <= kWindow - 1 && chain < kMaxChain; ++chain) {
                // A candidate that differs at this byte cannot beat the current best, so the full
                // comparison is skipped.
                if (in[cand + bestLen] == in[i + bestLen]) {
                    // The bytes are compared from the start because different triples can share a
                    // hash. A match may run past i into itself: ten equal bytes become one literal
                    // and a match of length 9 at distance 1.
                    int len = 0;
                    while (len < limit && in[cand + len] == in[i + len]) ++len;
                    if (len > bestLen) {
                        bestLen = len;
                        bestDist = i - cand;
                        if (len == limit) break;
                    }
                }
                int next = prev[cand % kWindow];
                if (next >= cand) break;
                cand = next;
            }
        }
        if (bestLen >= 3) {
            writeMatch(w, bestLen, bestDist);
            // Every position the match covers is entered, so later matches can start inside it.
            for (int k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            writeLiteralLength(w, in[i]);
            insert(i);
            ++i;
        }
    }
    writeLiteralLength(w, 256);
    w.flush();
}

// Most significant byte first, as both PNG fields and the zlib checksum require.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts only the data, while the CRC also covers the four type letters. An empty chunk
// such as IEND therefore still has a CRC.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, PngEncoder::crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::uint32_t PngEncoder::crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a caller pass an earlier result as crc and continue over
    // the next piece of data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Empty input gives 1, and the single byte 5 gives a = 6 and b = 6, so 0x00060006.
std::uint32_t PngEncoder::adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngEncoder::zlibCompress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    deflateFixed(data, out);
    put32(out, adler32(data.data(), data.size()));
    return out;
}

// rgba must hold width * height * 4 bytes, rows from top to bottom without padding. Each row goes
// out with its filter number in front, hence stride + 1.
std::vector<std::uint8_t> PngEncoder::encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * height);
    std::vector<std::uint8_t> best(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + y * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        long bestScore = -1;
        int bestFilter = 0;
        // Pick the filter with the smallest sum of signed residues, the usual cheap heuristic.
        auto residue = [&](int filter, std::size_t i) -> std::uint8_t {
            int pred = 0;
            if (filter == 1)
                pred = i >= 4 ? row[i - 4] : 0;
            else if (filter == 2)
                pred = up ? up[i] : 0;
            return static_cast<std::uint8_t>(row[i] - pred);
        };
        // Filter 2 needs a row above, so the first row tries only 0 and 1.
        for (int filter = 0; filter < (up ? 3 : 2); ++filter) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                std::uint8_t v = residue(filter, i);
                // Residues wrap around modulo 256, so 250 counts as 6. On a tie the lower filter
                // number wins.
                score += v < 128 ? v : 256 - v;
            }
            if (bestScore < 0 || score < bestScore) bestScore = score, bestFilter = filter;
        }
        for (std::size_t i = 0; i < stride; ++i) best[i] = residue(bestFilter, i);
        raw.push_back(static_cast<std::uint8_t>(bestFilter));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit, RGBA, deflate, adaptive filter, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zlibCompress(raw));
    chunk(png, "IEND", {});
    return png;
}

}  // namespace assetgen
