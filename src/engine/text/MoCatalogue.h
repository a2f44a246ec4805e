#pragma once
// A compiled gettext catalogue (.mo, as msgfmt writes it) read straight from its bytes: the browser
// build's reader, where Boost.Locale is not available. Either byte order, revision 0, UTF-8 only;
// contexts ("ctx\x04id") and plural entries ("one\0other" forms) as gettext stores them, the plural
// form chosen by the header's "Plural-Forms" rule (a C expression over n; "n != 1" when absent).
// Every offset and length is checked: a damaged file is refused with a reason, never read past.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class PluralRule {
  public:
    // The rule's expression ("(n != 1)", "n==1 ? 0 : n%10>=2 && n%10<=4 ? 1 : 2"); none when it is not
    // one of numbers, n, parentheses, ! * / % + - < <= > >= == != && || and ?:.
    static std::optional<PluralRule> parse(std::string_view expression);
    unsigned long evaluate(unsigned long n) const;

  private:
    struct Node {
        enum Kind : uint8_t { Number, N, Not, Binary, Choice } kind;
        char op[3] = {};
        unsigned long value = 0;
        int a = -1, b = -1, c = -1;
    };
    unsigned long at(int node, unsigned long n) const;
    std::vector<Node> nodes_;
    int root_ = -1;
    friend class PluralParser;
};

class MoCatalogue {
  public:
    // The catalogue in `bytes`, or none with `error` saying why.
    static std::unique_ptr<MoCatalogue> parse(std::vector<char> bytes, std::string& error);

    // The translation of `id` (in `context` unless null); for a plural entry its first form. Null
    // when the catalogue has no such entry.
    const char* get(const char* context, const char* id) const;
    // The form for `n` of a plural entry (of any entry: a singular one has one form). Null when there
    // is no entry or the rule picks a form the entry lacks.
    const char* get(const char* context, const char* id, unsigned long n) const;

    size_t size() const { return entries_.size(); }
    unsigned long pluralForms() const { return nplurals_; }

  private:
    MoCatalogue() = default;
    std::string_view find(const char* context, const char* id) const;

    std::vector<char> bytes_;
    // Original (its singular, after the context) -> translation, both views into bytes_.
    std::unordered_map<std::string_view, std::string_view> entries_;
    unsigned long nplurals_ = 2;
    std::optional<PluralRule> rule_;
};

}  // namespace engine
