/*
 * Encodes an RGBA buffer as PNG bytes in memory through libpng, which passes its output piece by
 * piece to append. An error inside libpng jumps back into encode, where it becomes an exception.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + size);
    } catch (...) {
        png_error(png, "out of memory");  // no exception may cross libpng's C frames
    }
}

// A vector needs no flushing, but with a null callback libpng would fall back to flushing the io
// pointer as a FILE.
void flushNothing(png_structp) {}

void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign tests come first, since a negative size would turn huge in the cast; the product is
    // taken in size_t so that it does not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::runtime_error("png: pixel buffer does not match " + std::to_string(width) + "x" +
                                 std::to_string(height));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    if (!png) throw std::runtime_error("png: out of memory");
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp, so a jump back does not skip its construction or destruction.
    std::vector<std::uint8_t> out;
    // libpng reports errors by longjmp; only C frames lie between here and there.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Also copes with a null info, so both failures share this path.
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png: cannot encode " + std::to_string(width) + "x" + std::to_string(height));
    }
    png_set_write_fn(png, &out, append, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + std::size_t(y) * std::size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace assetgen
