/*
 * Fills numbered and unnumbered places in one pass over the format, so braces inside an argument
 * are copied and never expanded.
 */
#include "engine/text/Composed.h"

namespace engine {

std::string fill(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Only "{}" advances next, so "{1} of {}" with "3" and "9" gives "9 of 3".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '}' && next < args.size()) {
            out += args[next++];
            ++i;
        } else if (c == '{' && i + 2 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '9' &&
                   format[i + 2] == '}' && static_cast<size_t>(format[i + 1] - '0') < args.size()) {
            out += args[static_cast<size_t>(format[i + 1] - '0')];
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
