#pragma once
// Saving a surface as a PNG file: encoded in memory, then written whole (engine/platform/FileWrite.h),
// so a file that cannot be written, in full, is reported and never left cut off.

#include <string>

struct SDL_Surface;

namespace engine {

// False, with `why` naming the file and the reason, when the image cannot be encoded or written.
bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& why);

}  // namespace engine
