/*
 * Encodes stereo float samples to an Ogg Vorbis byte vector and decodes such bytes back, all in
 * memory. Encoding feeds the samples to libvorbis in chunks; they come back as blocks, then
 * packets, which the Ogg stream gathers into pages for the output. Decoding runs vorbisfile over a
 * cursor on the byte vector, through callbacks that behave like fread, fseek and ftell.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include <algorithm>
#include <stdexcept>

namespace assetgen {
namespace {

// The page only points into the stream state's own memory, which later calls on it reuse, so its
// bytes are copied at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the bytes, which must outlive the decoder. at stays within 0 and the size, so the
// subtraction in readMemory cannot wrap.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // With 100 bytes and at = 90, a request for 4096 gets 10; the next gets 0, which vorbisfile
    // takes as the end.
    std::size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(ptr, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->at) : ogg_int64_t(m->bytes->size());
    ogg_int64_t to = base + offset;
    // A refused seek leaves the position alone. The size itself is a valid target: vorbisfile
    // seeks to the end to learn the length.
    if (to < 0 || to > ogg_int64_t(m->bytes->size())) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

}  // namespace

void OggWriter::decode(const std::vector<std::uint8_t>& bytes, std::vector<float>& left, std::vector<float>& right) {
    left.clear();
    right.clear();
    Memory m{&bytes};
    OggVorbis_File vf;
    // There is no close callback, because the bytes belong to the caller.
    ov_callbacks cb{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end and a negative value an error; both stop here and keep the samples
        // decoded so far.
        if (n <= 0) break;
        left.insert(left.end(), pcm[0], pcm[0] + n);
        // A mono stream gives its one channel to both sides.
        right.insert(right.end(), pcm[ov_info(&vf, -1)->channels > 1 ? 1 : 0], pcm[ov_info(&vf, -1)->channels > 1 ? 1 : 0] + n);
    }
    ov_clear(&vf);
}

std::vector<std::uint8_t> OggWriter::encode(const OggTrack& track) {
    // Checked before any libvorbis state exists, so there is nothing to release; the loop below
    // reads both channels by the length of left.
    if (track.left.size() != track.right.size()) throw std::runtime_error("ogg: channels differ in length");
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, track.sampleRate, track.quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("ogg: the encoder refuses these settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& [key, value] : track.comments) vorbis_comment_add_tag(&vc, key.c_str(), value.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(track.serial));

    std::vector<std::uint8_t> out;
    ogg_page page;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &page)) append(out, page);  // audio starts on a page of its own

    const std::size_t total = track.left.size(), chunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 10000 samples go in as 4096, 4096 and 1808, then n is 0. An empty track starts with n =
        // 0.
        std::size_t n = std::min(chunk, total - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy_n(track.left.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
            std::copy_n(track.right.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // Blocks do not line up with chunks: one chunk may complete none or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Without an end page from the loop above, the remaining packets are forced out here;
        // otherwise the outer loop would keep coming back with n = 0.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&os, &page)) append(out, page);
            ended = true;
        }
    }
    // Released in reverse order of setup, as the later states refer to the earlier ones.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace assetgen
