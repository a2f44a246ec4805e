#pragma once
// Writing a whole file so that a failure is never taken for success and never leaves a cut-off file:
// the bytes go to a temporary file beside the target, every write and the close are checked, and
// only a complete file is renamed over the target.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Writes `size` bytes to `path`. False, with `why` naming the file and the reason, when any step
// fails; the target is then as it was and no temporary file is left. A target that exists and is not
// a regular file (a device such as /dev/stdout) is written in place, every write still checked.
bool writeWholeFile(const std::string& path, const uint8_t* data, size_t size, std::string& why);

}  // namespace engine
