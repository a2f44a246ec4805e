/*
 * Reads a gettext catalogue from memory and answers lookups with pointers into those same bytes.
 * MoCatalogue::parse settles the byte order, checks the string tables, indexes the entries and
 * then reads charset and plural rule from the header entry, so the index must be filled first.
 * PluralParser turns the rule's text into a flat list of nodes, which PluralRule::evaluate walks
 * for the number asked about. Results stay valid only while the catalogue lives, since no text is
 * copied out.
 */
#include "engine/text/MoCatalogue.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr size_t kHeaderBytes = 28;
// A plural rule is a line of a header: a few dozen nodes; the bound keeps evaluation's recursion short.
constexpr size_t kMaxRuleNodes = 256;
constexpr unsigned long kMaxPluralForms = 32;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value after "key:" on its own line of the header, up to the line's end.
std::optional<std::string_view> headerField(std::string_view header, std::string_view key) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        // The colon must follow the key directly, and case is ignored. The value keeps any blank
        // after the colon.
        if (line.size() > key.size() && line[key.size()] == ':' && lower(line.substr(0, key.size())) == lower(key))
            return line.substr(key.size() + 1);
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

// ---- the plural rule ------------------------------------------------------------------------------

class PluralParser {
  public:
    PluralParser(std::string_view text, PluralRule& rule) : s_(text), rule_(rule) {}

    // Text left over fails the parse: "n != 1 x" builds nodes for its first part but stops before
    // the end. PluralRule::parse then drops the half-built rule.
    bool run() {
        rule_.root_ = choice();
        skip();
        return ok_ && at_ == s_.size();
    }

  private:
    void skip() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    bool take(std::string_view op) {
        skip();
        if (s_.substr(at_, op.size()) != op) return false;
        // "<" must not take the first half of "<=", "!" not of "!=", "=" alone is no operator.
        if (op.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == '=' && (op == "<" || op == ">" || op == "!"))
            return false;
        at_ += op.size();
        return true;
    }
    // Returns the node's index. Operands are added before the node that uses them, and indices
    // stay right when the vector grows, where pointers would not.
    int add(PluralRule::Node node) {
        if (rule_.nodes_.size() >= kMaxRuleNodes) {
            ok_ = false;
            return -1;
        }
        rule_.nodes_.push_back(node);
        return static_cast<int>(rule_.nodes_.size() - 1);
    }
    int binary(const char* op, int a, int b) {
        PluralRule::Node node{PluralRule::Node::Binary};
        // op holds three zeroed chars, so copying at most two leaves it terminated.
        std::strncpy(node.op, op, 2);
        node.a = a;
        node.b = b;
        return add(node);
    }

    // choice and unary share the depth limit, so a pair of parentheses costs two of the 64 levels.
    // A failure may skip the decrement, because ok_ never turns true again and the parse is lost
    // anyway.
    int choice() {
        if (!ok_ || ++depth_ > 64) return fail();
        int cond = level(0);
        if (ok_ && take("?")) {
            int yes = choice();
            if (!take(":")) return fail();
            // The last branch is a full choice again, so a ? b : c ? d : e groups to the right.
            int no = choice();
            PluralRule::Node node{PluralRule::Node::Choice};
            node.a = cond;
            node.b = yes;
            node.c = no;
            cond = add(node);
        }
        --depth_;
        return cond;
    }
    // The binary operators from the loosest to the tightest.
    int level(int l) {
        static constexpr const char* kOps[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (l == 6) return unary();
        // The right operand is read one level tighter, so equal operators group to the left: 7-2-1
        // is 4. For n%10>=2 the row of >= gets the finished n%10 node as its left side, then reads
        // 2.
        int left = level(l + 1);
        while (ok_) {
            const char* found = nullptr;
            for (const char* op : kOps[l]) {
                // Rows with fewer than four operators are padded with null pointers.
                if (op && take(op)) {
                    found = op;
                    break;
                }
            }
            if (!found) break;
            left = binary(found, left, level(l + 1));
        }
        return left;
    }
    int unary() {
        if (!ok_ || ++depth_ > 64) return fail();
        int node;
        if (take("!")) {
            PluralRule::Node n{PluralRule::Node::Not};
            n.a = unary();
            node = add(n);
        } else {
            node = primary();
        }
        --depth_;
        return node;
    }
    int primary() {
        skip();
        if (at_ >= s_.size()) return fail();
        if (take("(")) {
            int inner = choice();
            if (!take(")")) return fail();
            return inner;
        }
        if (s_[at_] == 'n') {
            ++at_;
            return add(PluralRule::Node{PluralRule::Node::N});
        }
        if (!std::isdigit(static_cast<unsigned char>(s_[at_]))) return fail();
        PluralRule::Node node{PluralRule::Node::Number};
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            // Checked before a digit is appended: 999999999 still passes and a tenth significant
            // digit fails, so the value fits a 32-bit unsigned long.
            if (node.value > 99999999) return fail();
            node.value = node.value * 10 + static_cast<unsigned long>(s_[at_++] - '0');
        }
        return add(node);
    }
    int fail() {
        ok_ = false;
        return -1;
    }

    std::string_view s_;
    PluralRule& rule_;
    size_t at_ = 0;
    int depth_ = 0;
    bool ok_ = true;
};

std::optional<PluralRule> PluralRule::parse(std::string_view expression) {
    PluralRule rule;
    if (!PluralParser(expression, rule).run()) return std::nullopt;
    return rule;
}

unsigned long PluralRule::evaluate(unsigned long n) const { return at(root_, n); }

// Indices are valid here because parse hands out a rule only when no step failed. With "n==1 ? 0 :
// n%10>=2 && n%10<=4 ? 1 : 2", n = 3 fails the first test, passes both bounds and gives 1; n = 5
// gives 2.
unsigned long PluralRule::at(int index, unsigned long n) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    switch (node.kind) {
        case Node::Number: return node.value;
        case Node::N: return n;
        case Node::Not: return at(node.a, n) == 0;
        case Node::Choice: return at(node.a, n) ? at(node.b, n) : at(node.c, n);
        case Node::Binary: break;
    }
    const std::string_view op = node.op;
    const unsigned long a = at(node.a, n);
    // Like C, || and && leave the right side unevaluated when the left one decides.
    if (op == "||") return a || at(node.b, n);
    if (op == "&&") return a && at(node.b, n);
    const unsigned long b = at(node.b, n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    // Unsigned, so 1 - 2 wraps to a huge value; as a final result that is a form MoCatalogue::get
    // rejects.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return b ? a / b : 0;  // a rule that divides by zero picks the first form
    return b ? a % b : 0;
}

// ---- the catalogue --------------------------------------------------------------------------------

std::unique_ptr<MoCatalogue> MoCatalogue::parse(std::vector<char> bytes, std::string& error) {
    // The constructor is private, out of std::make_unique's reach.
    std::unique_ptr<MoCatalogue> mo(new MoCatalogue());
    // Moved in before any view is taken, because entries_ points into bytes_.
    mo->bytes_ = std::move(bytes);
    const std::vector<char>& b = mo->bytes_;
    const size_t size = b.size();
    if (size < kHeaderBytes) {
        error = "too short for a catalogue";
        return nullptr;
    }
    auto raw = [&](size_t at, bool little) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // Bytes are joined most significant first, from index 3 down to 0 for a little-endian
            // file, so the host's own byte order plays no part.
            const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(little ? 3 - i : i)]));
            v = (v << 8) | byte;
        }
        return v;
    };
    bool little = true;
    if (raw(0, true) != kMagic) {
        little = false;
        if (raw(0, false) != kMagic) {
            error = "not a gettext catalogue";
            return nullptr;
        }
    }
    auto word = [&](size_t at) { return raw(at, little); };
    if (word(4) != 0) {
        error = "revision " + std::to_string(word(4)) + " is not read";
        return nullptr;
    }
    // Held in 64 bits so that sums of the file's 32-bit fields cannot wrap past the check below.
    // That check also limits count to size / 8 before the reserve.
    const uint64_t count = word(8), originals = word(12), translations = word(16);
    if (originals + count * 8 > size || translations + count * 8 > size) {
        error = "its string tables run past its end";
        return nullptr;
    }
    // The string of table entry i: its length and offset, checked, ending in the NUL msgfmt writes.
    auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
        const uint64_t length = word(static_cast<size_t>(table + i * 8));
        const uint64_t offset = word(static_cast<size_t>(table + i * 8 + 4));
        // Uses >= because the byte at offset + length must exist too: it has to be the NUL that
        // lets get() return plain C strings.
        if (offset + length >= size || b[static_cast<size_t>(offset + length)] != '\0') return false;
        out = std::string_view(b.data() + offset, static_cast<size_t>(length));
        return true;
    };
    mo->entries_.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!text(originals, i, original) || !text(translations, i, translation)) {
            error = "string " + std::to_string(i) + " lies outside the file";
            return nullptr;
        }
        // A plural entry is looked up by its singular: the part before the NUL.
        original = original.substr(0, original.find('\0'));
        // emplace keeps the first of two equal originals. The translation view still spans all
        // plural forms, with the NULs between them.
        mo->entries_.emplace(original, translation);
    }

    // The header is the translation of the empty original. Without one both fields are absent and
    // the defaults hold: two forms, chosen by n != 1.
    const std::string_view header = mo->find(nullptr, "");
    if (auto type = headerField(header, "Content-Type")) {
        const std::string t = lower(*type);
        const size_t at = t.find("charset=");
        // Only a charset that is named and differs is refused; a header that names none passes.
        if (at != std::string::npos && t.compare(at + 8, 5, "utf-8") != 0) {
            error = "its texts are not UTF-8 (" + std::string(*type) + ")";
            return nullptr;
        }
    }
    if (auto forms = headerField(header, "Plural-Forms")) {
        const std::string_view f = *forms;
        // "plural=" is searched for after "nplurals=", so the two are expected in that order.
        const size_t np = f.find("nplurals="), pl = f.find("plural=", np == std::string_view::npos ? 0 : np + 9);
        unsigned long nplurals = 0;
        size_t at = np == std::string_view::npos ? f.size() : np + 9;
        // Stops once the value passes the limit, so a long run of digits cannot overflow: 329 ends
        // the loop and is refused below.
        while (at < f.size() && std::isdigit(static_cast<unsigned char>(f[at])) && nplurals <= kMaxPluralForms)
            nplurals = nplurals * 10 + static_cast<unsigned long>(f[at++] - '0');
        if (nplurals == 0 || nplurals > kMaxPluralForms || pl == std::string_view::npos) {
            error = "its plural forms cannot be read (" + std::string(f) + ")";
            return nullptr;
        }
        std::string_view expression = f.substr(pl + 7);
        expression = expression.substr(0, expression.find(';'));
        mo->rule_ = PluralRule::parse(expression);
        if (!mo->rule_) {
            error = "its plural rule is not read (" + std::string(expression) + ")";
            return nullptr;
        }
        mo->nplurals_ = nplurals;
    }
    return mo;
}

// A missing entry gives a view with null data, while an entry with an empty translation does not.
// Both get() overloads rely on that difference.
std::string_view MoCatalogue::find(const char* context, const char* id) const {
    std::string key;
    if (context) {
        key = context;
        key += '\x04';
    }
    key += id;
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string_view() : it->second;
}

// A NUL separates plural forms, so read as a C string a plural entry ends after its first form.
const char* MoCatalogue::get(const char* context, const char* id) const {
    const std::string_view t = find(context, id);
    return t.data();
}

const char* MoCatalogue::get(const char* context, const char* id, unsigned long n) const {
    const std::string_view t = find(context, id);
    if (!t.data()) return nullptr;
    unsigned long form = rule_ ? rule_->evaluate(n) : (n != 1);
    if (form >= nplurals_) return nullptr;
    size_t at = 0;
    // Each step skips one NUL: in "day\0days" form 1 finds it at 3 and returns the text at 4.
    for (; form > 0; --form) {
        at = t.find('\0', at);
        if (at == std::string_view::npos) return nullptr;
        ++at;
    }
    return t.data() + at;
}

}  // namespace engine
