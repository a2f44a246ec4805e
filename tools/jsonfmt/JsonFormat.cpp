/*
 * Parses JSON text into a tree of Nodes and lays that tree out again within kLineLimit. format()
 * drives both halves: the nlohmann SAX parser calls Reader, which hangs each value under the
 * innermost open container, and write() then walks the finished tree, breaking a value over
 * several lines only when its oneLine() form does not fit. Working from parser events keeps key
 * order and the spelling of floats. Bad input leaves as a FormatError thrown inside Reader's
 * callbacks.
 */
#include "JsonFormat.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

namespace jsonfmt {

namespace {

// A value as written: scalars keep their text, objects their key order.
struct Member;
// `kind` tells which one of the three fields is in use; the others stay empty. Member is still
// incomplete here, which std::vector allows as long as the type is completed before the vector is
// used.
struct Node {
    enum Kind { Scalar, Object, Array } kind = Scalar;
    std::string text;             // Scalar: the JSON text of the value
    std::vector<Member> members;  // Object: quoted key, value
    std::vector<Node> items;      // Array
};
// A pair of its own: std::pair may not hold a type still incomplete (clang rejects it).
struct Member {
    std::string first;
    Node second;
};

std::string jsonString(const std::string& s) { return nlohmann::json(s).dump(); }

// Builds Nodes from the library's event stream, which hands out each float's text as written.
class Reader : public nlohmann::json_sax<nlohmann::json> {
  public:
    Node root;

    bool null() override { return scalar("null"); }
    bool boolean(bool v) override { return scalar(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return scalar(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(std::to_string(v)); }
    // The parsed double is ignored in favour of its source text, so 1.50 stays 1.50 and no digit
    // is lost to rounding.
    bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
    bool string(string_t& v) override { return scalar(jsonString(v)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Node::Object); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Node::Array); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (!keys_.back().insert(k).second) throw FormatError("the key " + jsonString(k) + " appears twice");
        key_ = jsonString(k);
        return true;
    }
    // Throwing here, rather than returning false, is what lets format() ignore the result of
    // sax_parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw FormatError(e.what());
    }

  private:
    // The open containers, outermost first. The pointers stay valid because only the innermost
    // container grows: the vector holding an open node gets no new element until that node is
    // closed.
    std::vector<Node*> stack_;
    // One set for each open container, arrays included, so close() can pop both stacks without
    // asking for the kind.
    std::vector<std::set<std::string>> keys_;
    std::string key_;

    // Returns the node at its final place in the tree, which open() needs for its pointer. With no
    // container open, the value is the root.
    Node& place(Node n) {
        if (stack_.empty()) return root = std::move(n);
        Node& top = *stack_.back();
        if (top.kind == Node::Array) return top.items.emplace_back(std::move(n));
        return top.members.emplace_back(Member{std::move(key_), std::move(n)}).second;
    }
    bool scalar(std::string text) {
        Node n;
        n.text = std::move(text);
        place(std::move(n));
        return true;
    }
    bool open(Node::Kind kind) {
        Node n;
        n.kind = kind;
        stack_.push_back(&place(std::move(n)));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
};

std::string oneLine(const Node& n) {
    if (n.kind == Node::Scalar) return n.text;
    std::string out = n.kind == Node::Object ? "{" : "[";
    bool first = true;
    if (n.kind == Node::Object) {
        for (auto& [k, v] : n.members) {
            out += (first ? "" : ", ") + k + ": " + oneLine(v);
            first = false;
        }
    } else {
        for (auto& v : n.items) {
            out += (first ? "" : ", ") + oneLine(v);
            first = false;
        }
    }
    return out + (n.kind == Node::Object ? "}" : "]");
}

// Looks at `items` only, so an object would pass too; the caller tests for Array first.
bool allScalars(const Node& n) {
    for (auto& v : n.items)
        if (v.kind != Node::Scalar) return false;
    return true;
}

// Writes `n` whose first line already holds `used` columns; `tail` (a comma or nothing) follows it.
void write(std::string& out, const Node& n, int indent, int used, int tail) {
    std::string line = oneLine(n);
    // A scalar cannot be broken, so it is written even past the limit. With 4 columns used and a
    // comma to follow, 105 bytes still fit (4 + 105 + 1 = 110) and 106 do not. Widths are UTF-8
    // bytes, not visible characters.
    if (n.kind == Node::Scalar || used + static_cast<int>(line.size()) + tail <= kLineLimit) {
        out += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (n.kind == Node::Array && allScalars(n)) {
        out += "[\n" + inner;
        int col = indent + 2;
        for (size_t i = 0; i < n.items.size(); ++i) {
            const std::string& t = n.items[i].text;
            const int need = static_cast<int>(t.size()) + 1;  // the comma, or the line's end
            // `col > indent + 2` means the row already has an item, so an overlong item never
            // leaves an empty row. At indent 0, items like 100 fill 21 to a row: the 21st with its
            // comma ends at column 106, and the next would need 106 + 1 + 4 = 111.
            if (col > indent + 2 && col + 1 + need > kLineLimit) {
                out += "\n" + inner;
                col = indent + 2;
            } else if (col > indent + 2) {
                out += " ";
                ++col;
            }
            out += t;
            col += static_cast<int>(t.size());
            if (i + 1 < n.items.size()) {
                out += ",";
                ++col;
            }
        }
        out += "\n" + std::string(indent, ' ') + "]";
        return;
    }
    const bool object = n.kind == Node::Object;
    out += object ? "{\n" : "[\n";
    const size_t count = object ? n.members.size() : n.items.size();
    for (size_t i = 0; i < count; ++i) {
        const int comma = i + 1 < count ? 1 : 0;
        out += inner;
        int col = indent + 2;
        if (object) {
            out += n.members[i].first + ": ";
            col += static_cast<int>(n.members[i].first.size()) + 2;
        }
        // The child continues on the current line, so it gets the columns taken by indent and key,
        // plus one reserved for the comma written after it.
        write(out, object ? n.members[i].second : n.items[i], indent + 2, col, comma);
        out += comma ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

}  // namespace

std::string format(const std::string& text) {
    Reader reader;
    nlohmann::json::sax_parse(text, &reader);
    std::string out;
    write(out, reader.root, 0, 0, 0);
    return out + "\n";
}

}  // namespace jsonfmt
