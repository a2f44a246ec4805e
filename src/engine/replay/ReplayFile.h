#pragma once
// The replay file: what a run needs to be played again frame for frame. A text file of lines:
//
//   brasswick-replay 1
//   build <code>-<data>        the build that recorded it (a replay from another build is refused)
//   seed <N> | seed none       the random source's seed (none: its default)
//   args <word>...             the run's own settings (the bot's), checked again when played
//   file <name> <size> <hex>   an account file of the data folder as the run found it (0 or more)
//   c <command>                a scenario command run before the next frame (a scene load, a set field)
//   e <d|m|u|c> <id> <x> <y>   an input of the next frame: a touch down, moved, up, cancelled
//   e b                        the back key, in the next frame
//   f <count> <dt>             that many frames of dt seconds each; the first one gets the inputs above
//   end <frames> <crc32>       the closing line: the frame count and the CRC-32 of every byte before it
//
// Floats are written in hexadecimal (std::chars_format::hex), so they read back exactly. A file
// without its closing line is a run that crashed or was stopped: it plays the frames it holds. The
// reader takes the file as outside input: regular files only, a size limit, every field checked.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine::replay {

constexpr std::string_view kMagic = "brasswick-replay 1";
constexpr size_t kMaxFileBytes = size_t{64} << 20;
constexpr size_t kMaxAccountFileBytes = size_t{1} << 20;
constexpr size_t kMaxAccountFiles = 8;
constexpr size_t kMaxArgs = 32, kMaxArgBytes = 64;
constexpr size_t kMaxCommandBytes = 1024;
constexpr uint64_t kMaxRunFrames = 1'000'000'000;
constexpr double kMaxFrameSeconds = 1.0;
constexpr int kMinTouchId = -1, kMaxTouchId = 1 << 20;
constexpr float kMaxCoordinate = 1e7f;

struct AccountFile {
    std::string name;  // a plain file name: letters, digits, '.', '_', '-', not starting with '.'
    std::string bytes;
    bool operator==(const AccountFile&) const = default;
};

struct Header {
    std::string build;
    std::optional<uint64_t> seed;
    std::vector<std::string> args;
    std::vector<AccountFile> files;
    bool operator==(const Header&) const = default;
};

// One line of the body, in file order.
struct Step {
    enum class Kind : uint8_t { Command, Input, Frames };
    Kind kind = Kind::Frames;
    InputEvent input{};   // Input
    uint32_t command = 0; // Command: index into Replay::commands
    uint64_t count = 0;   // Frames
    double dt = 0;        // Frames
};

struct Replay {
    Header header;
    std::vector<Step> steps;
    std::vector<std::string> commands;
    uint64_t frames = 0;    // frames in all Frames steps
    bool complete = false;  // the closing line was there (and its count and CRC matched)
};

// Reads a replay from its bytes; the error names the line and what is wrong with it.
std::variant<Replay, std::string> parse(std::string_view bytes);
// Reads a replay file: a regular file of at most kMaxFileBytes, then parse(). The error names the file.
std::variant<Replay, std::string> load(const std::string& path);

// ---- writing (ReplayRecorder streams these lines) -----------------------------------------------
std::string headerText(const Header& header);
std::string commandLine(std::string_view command);
std::string inputLine(const InputEvent& e);
std::string framesLine(uint64_t count, double dt);
std::string endLine(uint64_t frames, uint32_t crc);
// Whether a command can be written on one line (printable ASCII, not too long).
bool validCommand(std::string_view command);

// CRC-32 (IEEE), continued from `crc` (0 to start).
uint32_t crc32(uint32_t crc, std::string_view bytes);

}  // namespace engine::replay
