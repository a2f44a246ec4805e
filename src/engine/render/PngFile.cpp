/*
 * Encodes a surface to PNG in memory and passes the finished bytes to writeWholeFile. savePngFile
 * fills in an SDL_RWops by hand, whose callbacks reach one byte vector through
 * hidden.unknown.data1, so SDL_image writes into that vector as if it were a file. A failed
 * encoding returns before the path is written to.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/FileWrite.h"

namespace engine {

namespace {

// An SDL stream that appends everything written to a byte vector.
size_t SDLCALL appendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects written, not bytes; a smaller figure would read as a
    // failed write.
    return count;
}
Sint64 SDLCALL appendSize(SDL_RWops* rw) {
    return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL appendSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asking where the end is: the encoder writes straight through.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return appendSize(rw);
    return SDL_SetError("the PNG buffer cannot seek");
}
size_t SDLCALL appendRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int SDLCALL appendClose(SDL_RWops* rw) {
    // Frees the stream alone: the vector belongs to savePngFile, which reads it after the close.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& why) {
    if (!surface) {
        why = "cannot write " + path + ": no image";
        return false;
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = appendSize;
    rw->seek = appendSeek;
    rw->read = appendRead;
    rw->write = appendWrite;
    rw->close = appendClose;
    // The 1 makes SDL_image close the stream, which runs appendClose, so rw must not be used
    // afterwards.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
        why = "cannot encode " + path + " as PNG: " + IMG_GetError();
        return false;
    }
    return writeWholeFile(path, bytes.data(), bytes.size(), why);
}

}  // namespace engine
