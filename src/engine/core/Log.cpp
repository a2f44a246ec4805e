/*
 * Keeps recent log lines in a bounded queue, dropping the oldest before adding, and passes each
 * line to any sink.
 */
#include "engine/core/Log.h"

namespace engine {

void Log::write(std::string_view line) {
    if (lines_.size() >= kept_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.emplace_back(line);
    if (sink_) sink_(line);
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
