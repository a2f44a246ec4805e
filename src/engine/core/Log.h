#pragma once
// The platform log. Lines are written to the sink (stderr or the SDL log) and kept for tests and the
// scenario driver to check.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    using Sink = std::function<void(std::string_view)>;
    explicit Log(Sink sink = {}) : sink_(std::move(sink)) {}
    void setSink(Sink s) { sink_ = std::move(s); }

    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    Sink sink_;
    std::vector<std::string> lines_;
};

}  // namespace engine
