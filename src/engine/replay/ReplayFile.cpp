/*
 * Turns replay text into a Replay and produces the lines the recorder writes. load() checks and
 * reads the file, parse() caps the size, and a Reader walks the bytes once: header lines in fixed
 * order, then body lines up to the closing line or the end of the bytes. Failures travel back as
 * text, with the line number and then the path put in front. The writers must keep to the spelling
 * that the Reader accepts.
 */
#include "engine/replay/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine::replay {

namespace {

using Result = std::variant<Replay, std::string>;

bool printable(char c) {
    return c >= 0x21 && c <= 0x7e;
}

// Refusing '/' and a leading '.' keeps out names such as "../x"; the cast is needed because
// isalnum() is undefined for negative char values.
bool plainName(std::string_view s) {
    if (s.empty() || s.size() > 64 || s[0] == '.') return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// Splits at single blanks; an empty word (two blanks, a blank at an end) is refused by the callers.
std::vector<std::string_view> words(std::string_view line) {
    // "f 3 " gives "f", "3" and "", and an empty line gives one empty word, so the result always
    // has a first word.
    std::vector<std::string_view> out;
    size_t at = 0;
    for (;;) {
        const size_t blank = line.find(' ', at);
        out.push_back(line.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
        if (blank == std::string_view::npos) return out;
        at = blank + 1;
    }
}

template <class T>
bool integer(std::string_view s, T& out, int base = 10) {
    // Base 10 refuses "007" but takes "0"; base 16 allows leading zeros because the CRC is padded
    // to eight digits.
    if (s.empty() || s[0] == '+' || (s.size() > 1 && s[0] == '0' && base == 10)) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    // from_chars() stops at the first foreign character, so it is the end check that refuses
    // "12x"; a value too big for T sets ec.
    return ec == std::errc() && p == s.data() + s.size();
}

template <class T>
bool hexFloat(std::string_view s, T& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::hex);
    // from_chars() also reads "inf" and "nan", which isfinite() turns away.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

template <class T>
std::string hexText(T v) {
    char buf[64];
    // Without a precision to_chars() writes the shortest exact form with no "0x": 0.5 becomes
    // "1p-1", which hexFloat() reads back unchanged.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return std::string(buf, res.ptr);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A single-use cursor over the bytes: at_ is the start of the next unread line. The view owns
// nothing, so the bytes must outlive read(); the Replay gets its own copies.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    Result read() {
        Replay r;
        std::string_view line;
        if (!next(line) || line != kMagic) return error("not a replay file (it does not start with \"" +
                                                        std::string(kMagic) + "\")");
        if (!next(line) || line.rfind("build ", 0) != 0) return error("the build line is missing");
        r.header.build = std::string(line.substr(6));
        if (r.header.build.empty() || r.header.build.size() > 80) return error("the build is not an identity");
        for (char c : r.header.build)
            if (hexDigit(c) < 0 && c != '-') return error("the build is not an identity");
        if (!next(line) || line.rfind("seed ", 0) != 0) return error("the seed line is missing");
        if (line != "seed none") {
            uint64_t seed;
            if (!integer(line.substr(5), seed)) return error("the seed is not a number");
            r.header.seed = seed;
        }
        if (!next(line) || (line != "args" && line.rfind("args ", 0) != 0)) return error("the args line is missing");
        // A bare "args" means no arguments. "args " with nothing behind it is refused, since
        // splitting an empty text yields one empty word.
        if (line.size() > 4) {
            for (std::string_view w : words(line.substr(5))) {
                if (w.empty() || w.size() > kMaxArgBytes) return error("an argument is empty or too long");
                for (char c : w)
                    if (!printable(c)) return error("an argument holds a character that is not plain text");
                r.header.args.emplace_back(w);
            }
            if (r.header.args.size() > kMaxArgs) return error("too many arguments");
        }
        std::string_view peek;
        // Peeking leaves the first line that is not an account file unread, so body() starts with
        // it.
        while (peekLine(peek) && peek.rfind("file ", 0) == 0) {
            next(line);
            if (std::string why = accountFile(line, r.header.files); !why.empty()) return error(why);
        }
        return body(std::move(r));
    }

  private:
    Result body(Replay r) {
        std::string_view line;
        while (at_ < bytes_.size()) {
            // The closing CRC covers the bytes from the start of the file up to its own line, so
            // this position is noted before next() moves on.
            const size_t lineStart = at_;
            if (!next(line)) return error("the last line is cut off (no line end)");
            if (line.rfind("end ", 0) == 0) {
                const std::vector<std::string_view> w = words(line);
                uint64_t frames;
                uint32_t crc;
                if (w.size() != 3 || !integer(w[1], frames) || w[2].size() != 8 || !integer(w[2], crc, 16))
                    return error("the closing line is not \"end <frames> <crc32>\"");
                if (frames != r.frames)
                    return error("the closing line counts " + std::string(w[1]) + " frames, the file holds " +
                                 std::to_string(r.frames));
                if (crc != crc32(0, bytes_.substr(0, lineStart)))
                    return error("the file is damaged (its CRC does not match)");
                if (at_ != bytes_.size()) return error("something follows the closing line");
                r.complete = true;
                return r;
            }
            if (std::string why = step(line, r); !why.empty()) return error(why);
        }
        // Reached when the bytes end after a whole line without "end": the steps are kept and
        // complete stays false.
        return r;
    }

    // Parses one body line into one Step and returns "" on success. A refused line adds no step,
    // and the whole Replay is then dropped.
    std::string step(std::string_view line, Replay& r) {
        Step s;
        if (line.rfind("c ", 0) == 0) {
            const std::string_view command = line.substr(2);
            if (!validCommand(command)) return "the command is empty, too long or not plain text";
            s.kind = Step::Kind::Command;
            s.command = static_cast<uint32_t>(r.commands.size());
            r.commands.emplace_back(command);
        } else if (line == "e b") {
            // Tested before the general "e " form, whose five-word check would refuse the back
            // key.
            s.kind = Step::Kind::Input;
            s.input = {InputEvent::Kind::Back, 0, {}};
        } else if (line.rfind("e ", 0) == 0) {
            const std::vector<std::string_view> w = words(line);
            if (w.size() != 5 || w[1].size() != 1) return "an input is not \"e <d|m|u|c> <id> <x> <y>\"";
            InputEvent e;
            switch (w[1][0]) {
                case 'd': e.kind = InputEvent::Kind::Down; break;
                case 'm': e.kind = InputEvent::Kind::Move; break;
                case 'u': e.kind = InputEvent::Kind::Up; break;
                case 'c': e.kind = InputEvent::Kind::Cancel; break;
                default: return "an input of unknown kind";
            }
            if (!integer(w[2], e.id) || e.id < kMinTouchId || e.id > kMaxTouchId) return "a touch id out of range";
            if (!hexFloat(w[3], e.p.x) || !hexFloat(w[4], e.p.y) || std::fabs(e.p.x) > kMaxCoordinate ||
                std::fabs(e.p.y) > kMaxCoordinate)
                return "an input position is not a finite point";
            s.kind = Step::Kind::Input;
            s.input = e;
        } else if (line.rfind("f ", 0) == 0) {
            const std::vector<std::string_view> w = words(line);
            if (w.size() != 3) return "frames are not \"f <count> <dt>\"";
            if (!integer(w[1], s.count) || s.count == 0 || s.count > kMaxRunFrames) return "a frame count out of range";
            if (!hexFloat(w[2], s.dt) || !(s.dt > 0) || s.dt > kMaxFrameSeconds) return "a frame length out of range";
            // The sum cannot wrap: 64 MB hold fewer than 70 million lines of at most a billion
            // frames, far below the range of 64 bits.
            r.frames += s.count;
        } else {
            return "an unknown line";
        }
        r.steps.push_back(s);
        return "";
    }

    std::string accountFile(std::string_view line, std::vector<AccountFile>& files) {
        const std::vector<std::string_view> w = words(line);
        size_t size;
        if (w.size() != 4 || !plainName(w[1])) return "an account file line is not \"file <name> <size> <hex>\"";
        if (!integer(w[2], size) || size > kMaxAccountFileBytes) return "an account file is too large";
        // The size is capped above, so doubling it cannot overflow. An empty file is written "file
        // a 0 " with a blank at the end, whose fourth word is empty and matches size 0.
        if (w[3].size() != 2 * size) return "an account file's bytes do not match its size";
        if (files.size() >= kMaxAccountFiles) return "too many account files";
        for (const AccountFile& f : files)
            if (f.name == w[1]) return "an account file is given twice";
        AccountFile f{std::string(w[1]), std::string(size, '\0')};
        // Two digits make a byte, high half first: "68" gives 6 * 16 + 8 = 104, the letter 'h'.
        for (size_t i = 0; i < size; ++i) {
            const int hi = hexDigit(w[3][2 * i]), lo = hexDigit(w[3][2 * i + 1]);
            if (hi < 0 || lo < 0) return "an account file's bytes are not lowercase hexadecimal";
            f.bytes[i] = static_cast<char>(hi * 16 + lo);
        }
        files.push_back(std::move(f));
        return "";
    }

    // The next line without its '\n'; false at the end or for a line without one.
    bool next(std::string_view& line) {
        if (!peekLine(line)) return false;
        // The extra 1 steps over the '\n' that peekLine() found, so at_ can reach the end of the
        // bytes but not pass it.
        at_ += line.size() + 1;
        ++lineNumber_;
        return true;
    }
    bool peekLine(std::string_view& line) const {
        const size_t end = bytes_.find('\n', at_);
        if (end == std::string_view::npos) return false;
        line = bytes_.substr(at_, end - at_);
        return true;
    }
    Result error(const std::string& why) const {
        // lineNumber_ counts the lines already taken, so it names the one just read; before the
        // first it is 0 and is raised to 1.
        return "line " + std::to_string(lineNumber_ + (lineNumber_ == 0)) + ": " + why;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    int lineNumber_ = 0;
};

}  // namespace

// A line break is not printable, so a command cannot end its own line early. The recorder and
// step() apply this same rule, so a recorded command is also accepted when read.
bool validCommand(std::string_view command) {
    if (command.empty() || command.size() > kMaxCommandBytes) return false;
    for (char c : command)
        if (!printable(c) && c != ' ') return false;
    return true;
}

std::variant<Replay, std::string> parse(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return std::string("larger than the replay size limit");
    return Reader(bytes).read();
}

std::variant<Replay, std::string> load(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not hang before the regular-file check refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return path + ": cannot be read: " + std::strerror(errno);
    struct stat st {};
    std::string bytes;
    std::string why;
    // fstat() looks at the opened descriptor, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        why = "larger than the replay size limit of " + std::to_string(kMaxFileBytes >> 20) + " MB";
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // read() may return less than asked, so the loop goes on from got. A file that shrank
        // gives 0 early and leaves got short, which is refused below.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != bytes.size()) why = "changed size while it was read";
    }
    ::close(fd);
    if (!why.empty()) return path + ": " + why;
    auto r = parse(bytes);
    if (auto* e = std::get_if<std::string>(&r)) return path + ": " + *e;
    return r;
}

// The order of the lines must match Reader::read(), which accepts no other.
std::string headerText(const Header& h) {
    std::string out = std::string(kMagic) + "\nbuild " + h.build + "\nseed " +
                      (h.seed ? std::to_string(*h.seed) : std::string("none")) + "\nargs";
    for (const std::string& a : h.args) out += ' ' + a;
    out += '\n';
    static constexpr char kHex[] = "0123456789abcdef";
    for (const AccountFile& f : h.files) {
        out += "file " + f.name + ' ' + std::to_string(f.bytes.size()) + ' ';
        for (unsigned char c : f.bytes) {
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        out += '\n';
    }
    return out;
}

std::string commandLine(std::string_view command) {
    return "c " + std::string(command) + '\n';
}

std::string inputLine(const InputEvent& e) {
    // Indexed by the enum's value, so the letters must stand in the order of InputEvent::Kind.
    static constexpr char kKinds[] = {'d', 'm', 'u', 'c', 'b'};
    if (e.kind == InputEvent::Kind::Back) return "e b\n";
    return std::string("e ") + kKinds[static_cast<int>(e.kind)] + ' ' + std::to_string(e.id) + ' ' + hexText(e.p.x) +
           ' ' + hexText(e.p.y) + '\n';
}

std::string framesLine(uint64_t count, double dt) {
    return "f " + std::to_string(count) + ' ' + hexText(dt) + '\n';
}

std::string endLine(uint64_t frames, uint32_t crc) {
    char buf[16];
    // Padded to eight digits because body() refuses any other length: 0x1a2b becomes "00001a2b".
    std::snprintf(buf, sizeof buf, "%08x", crc);
    return "end " + std::to_string(frames) + ' ' + buf + '\n';
}

uint32_t crc32(uint32_t crc, std::string_view bytes) {
    // Entry i is what eight single-bit steps make of the byte i, so the loop below handles a whole
    // byte per lookup.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on entry undoes the inversion on return, so crc32(crc32(0, a), b) equals the CRC
    // of a followed by b; the recorder relies on this when it adds text piece by piece.
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine::replay
