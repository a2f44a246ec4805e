#pragma once
// The platform log. Lines are written to the sink (stderr or the SDL log) and the newest ones are kept
// for tests and the scenario driver to check: a ring of kKeptLines, so a long run keeps flat memory.
// dropped() counts the lines the ring has let go since the start or the last clear, so a check can tell
// "not there" from "no longer known".

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
  public:
    static constexpr size_t kKeptLines = 4096;

    using Sink = std::function<void(std::string_view)>;
    explicit Log(Sink sink = {}, size_t kept = kKeptLines) : sink_(std::move(sink)), kept_(kept ? kept : 1) {}
    void setSink(Sink s) { sink_ = std::move(s); }

    void write(std::string_view line);
    // The kept lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    // Lines written since the start or the last clear that are no longer kept.
    size_t dropped() const { return dropped_; }
    void clear() {
        lines_.clear();
        dropped_ = 0;
    }

  private:
    Sink sink_;
    size_t kept_;
    std::deque<std::string> lines_;
    size_t dropped_ = 0;
};

}  // namespace engine
