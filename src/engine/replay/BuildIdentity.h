#pragma once
// What a replay is tied to: the program's code (a hash of its sources and build settings, made when it
// is built) and the game data it reads at run time (a hash of the asset folder, made on first use).

#include <string>

namespace engine::replay {

// The code's hash in hexadecimal, fixed when the program was built.
const char* codeIdentity();
// "<code>-<data>": the code's hash and a hash of every file under `assetRoot`.
std::string buildIdentity(const std::string& assetRoot);

}  // namespace engine::replay
