/*
 * Translates Korean source texts for display and remembers the results. setLanguage loads a
 * catalogue and sets ready_; without one, shown() hands its input back. A first request goes
 * through lookUp and entry, exact text before number pattern, into shownCache_, and Korean texts
 * without an answer are noted in missed_. beginFrame belongs between frames, because it may empty
 * the cache whose strings shown() returned by reference.
 */
#include "engine/text/Translator.h"

#if BRASSWICK_HAVE_CATALOGUES
#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#endif
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Composed.h"
#include "engine/text/MoCatalogue.h"

namespace engine {

namespace {

constexpr size_t kMaxRemembered = 8192;
constexpr size_t kMaxCatalogueBytes = 16u << 20;
constexpr size_t kMaxMissed = 256;

void say(Log* log, const std::string& line) {
    if (log) log->write(line);
}

// An empty result means unreadable, empty or over the size limit; setLanguage treats all three as
// no catalogue.
std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > kMaxCatalogueBytes) return {};
    return bytes;
}

// The text with every run of digits outside "<...>" colour tags replaced by "{}", and the numbers.
std::string numberPattern(const std::string& text, std::vector<std::string>& numbers) {
    std::string out;
    bool inTag = false;
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch == '<') inTag = true;
        if (ch == '>') inTag = false;
        // "A3 of 12<c7>" gives the pattern "A{} of {}<c7>" and the numbers "3" and "12". They are
        // kept as text, so leading zeros survive.
        if (!inTag && std::isdigit(static_cast<unsigned char>(ch))) {
            size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            numbers.push_back(text.substr(i, j - i));
            out += "{}";
            i = j;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

bool hasHangul(const std::string& s) {
    // Hangul syllables and jamo start with the UTF-8 lead bytes EA..ED.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xEA && b <= 0xED) return true;
    }
    return false;
}

}  // namespace

Translator::Translator(std::string localeDir, Log* log) : localeDir_(std::move(localeDir)), log_(log) {}

Translator::~Translator() = default;

bool Translator::setLanguage(const std::string& language) {
    // The old language is cleared first, so each failing return below leaves Korean showing.
    // catalogue_ is nulled before holder_ lets go of the facet it points to.
    shownCache_.clear();
    missed_.clear();
    catalogue_ = nullptr;
    mo_.reset();
    ready_ = false;
    holder_ = std::locale::classic();
    language_ = kKorean;
    // Korean needs no catalogue: ready_ stays false and the call still counts as a success.
    if (language != kEnglish) return language == kKorean || language.empty();
    const std::string file = localeDir_ + "/" + language + "/LC_MESSAGES/" + kDomain + ".mo";
    std::vector<char> bytes = readFile(file);
    if (bytes.empty()) {
        say(log_, "language: no catalogue for " + language + " at " + file + "; showing Korean");
        return false;
    }
#if BRASSWICK_HAVE_CATALOGUES
    boost::locale::gnu_gettext::messages_info info;
    info.language = language;
    info.encoding = "UTF-8";
    info.domains.emplace_back(kDomain);
    info.paths.push_back(localeDir_);
    // Boost asks for files by name. It gets the bytes already read for this path and an empty
    // result for other names.
    info.callback = [bytes, file](const std::string& name, const std::string&) {
        return name == file ? bytes : std::vector<char>{};
    };
    try {
        boost::locale::message_format<char>* facet = boost::locale::gnu_gettext::create_messages_facet<char>(info);
        if (facet) {
            // The locale takes ownership of the facet, so catalogue_ is valid only as long as
            // holder_ keeps it.
            holder_ = std::locale(std::locale::classic(), facet);
            catalogue_ = facet;
        }
    } catch (const std::exception& e) {
        say(log_, "language: the catalogue " + file + " cannot be read (" + e.what() + "); showing Korean");
        return false;
    }
    if (!catalogue_) {
        say(log_, "language: the catalogue " + file + " cannot be read; showing Korean");
        return false;
    }
#else
    std::string error;
    mo_ = MoCatalogue::parse(std::move(bytes), error);
    if (!mo_) {
        say(log_, "language: the catalogue " + file + " cannot be read (" + error + "); showing Korean");
        return false;
    }
#endif
    // Set last, once a catalogue is in place: entry() dereferences it without a check and relies
    // on shown() testing ready_ first.
    ready_ = true;
    language_ = language;
    return true;
}

// missing is set but never cleared, so one flag can gather the outcome of several pieces. A text
// without Hangul, such as "42", is not reported.
std::string Translator::lookUp(const std::string& korean, bool& missing) const {
    std::optional<std::string> e = entry(korean);
    // A Korean text the catalogue answers for is chosen, even when the answer is Korean ("한국어").
    if (!e && hasHangul(korean)) missing = true;
    return e ? std::move(*e) : korean;
}

std::optional<std::string> Translator::entry(const std::string& korean) const {
    if (korean.empty()) return std::nullopt;  // the empty msgid is the catalogue's header
#if BRASSWICK_HAVE_CATALOGUES
    auto get = [this](const char* id) { return catalogue_->get(0, nullptr, id); };
    auto getPlural = [this](const char* id, int n) { return catalogue_->get(0, nullptr, id, n); };
#else
    auto get = [this](const char* id) { return mo_->get(nullptr, id); };
    auto getPlural = [this](const char* id, int n) { return mo_->get(nullptr, id, static_cast<unsigned long>(n)); };
#endif
    // An exact entry wins over the pattern, so a text with digits can have wording of its own. An
    // empty translation counts as none.
    if (const char* s = get(korean.c_str()); s && *s) return s;
    std::vector<std::string> numbers;
    const std::string pattern = numberPattern(korean, numbers);
    if (numbers.empty()) return std::nullopt;
    // The first number picks the plural form; an entry without plurals answers the same for every n.
    const std::string& first = numbers.front();
    // std::stoi throws when a number exceeds int, so ten digits or more count as 1000000000 for
    // the plural choice. The text still shows the real digits.
    const int n = first.size() > 9 ? 1000000000 : std::stoi(first);
    const char* s = getPlural(pattern.c_str(), n);
    // When no plural form comes back, the plain lookup of the same pattern gets a try.
    if (!s || !*s) s = get(pattern.c_str());
    if (!s || !*s) return std::nullopt;
    return fill(s, numbers);  // English may put the numbers in another order ("{1} ... {0}")
}

const std::string& Translator::shown(const std::string& korean) {
    // This returns the caller's own string, not a remembered copy.
    if (!ready_ || korean.empty()) return korean;
    auto it = shownCache_.find(korean);
    if (it == shownCache_.end()) {
        bool missing = false;
        // An unordered_map keeps its elements in place as it grows, so references given out
        // earlier survive this insertion.
        it = shownCache_.emplace(korean, lookUp(korean, missing)).first;
        if (missing && missed_.size() < kMaxMissed) missed_.insert(korean);
    }
    return it->second;
}

const std::string& Translator::shown(const std::string& korean, const Composed* pieces) {
    if (!ready_ || !pieces) return shown(korean);
    // Remembered under its pieces: a leading byte no text has keeps them apart from whole texts.
    std::string key = "\x01" + pieces->format;
    // The separator keeps the arguments apart: "a", "bc" and "ab", "c" get different keys.
    for (const std::string& a : pieces->args) key += "\x1f" + a;
    auto it = shownCache_.find(key);
    if (it != shownCache_.end()) return it->second;
    std::vector<std::string> args;
    args.reserve(pieces->args.size());
    bool missing = false;
    for (const std::string& a : pieces->args) args.push_back(lookUp(a, missing));
    std::string text = pieces->build(lookUp(pieces->format, missing), args);
    // The whole text is noted, not the piece that lacked an entry.
    if (missing && missed_.size() < kMaxMissed) missed_.insert(korean);
    return shownCache_.emplace(std::move(key), std::move(text)).first->second;
}

void Translator::beginFrame() {
    // The limit is tested only here, so within a frame the cache may outgrow it rather than drop
    // strings still in use.
    if (shownCache_.size() > kMaxRemembered) shownCache_.clear();
}

std::string Translator::fromPreferred(const std::vector<std::string>& languages) {
    // The whole string must match: "en-US" is passed over, while "de", "en", "ko" gives "en".
    for (const std::string& l : languages) {
        if (l == kKorean || l == kEnglish) return l;
    }
    return kKorean;
}

void Translator::attach(World& world) {
    world.setService<Translator>(this);
}

}  // namespace engine
