#pragma once
// The language texts are shown in. Korean is the source language: every text in code and data is
// Korean and stays so (tests and game logic read those strings); only where a text reaches the screen
// does the painter ask shown() for it. English comes from a gettext catalogue (locale/en/LC_MESSAGES/
// brasswick.mo under the generated assets), read through Boost.Locale without any system locale (the
// browser build, which has no Boost, reads it with MoCatalogue).
// A text the catalogue lacks is shown as it is. A text with numbers that has no entry of its own is
// looked up with each number written as "{}" (outside colour tags), the first number choosing the
// plural form, and the numbers put back in order ("{}") or by their place in the Korean ("{0}", "{1}").

#include <cstddef>
#include <locale>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace boost::locale {
template <class CharType>
class message_format;
}

namespace engine {

class World;
class Log;
class MoCatalogue;
struct Composed;

class Translator {
  public:
    static constexpr const char* kDomain = "brasswick";
    static constexpr const char* kKorean = "ko";
    static constexpr const char* kEnglish = "en";

    // `localeDir` holds <lang>/LC_MESSAGES/brasswick.mo; messages go to `log` (may be null).
    Translator(std::string localeDir, Log* log);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // "ko" or "en"; anything else is Korean. A catalogue that is missing or broken leaves Korean, with
    // a log line; false then.
    bool setLanguage(const std::string& language);
    // The language texts are shown in now ("ko" when a catalogue could not be read).
    const std::string& language() const { return language_; }

    // The text as the player sees it. The reference stays valid until the next beginFrame().
    const std::string& shown(const std::string& korean);
    // The same for a text built from `pieces` (null: a whole text): the pieces are translated, then
    // put together.
    const std::string& shown(const std::string& korean, const Composed* pieces);
    // The texts shown since the language was chosen that have no entry, or a Korean piece without one
    // (at most a few hundred are kept).
    const std::set<std::string>& missed() const { return missed_; }
    // Called before a frame's texts are asked for: drops the remembered texts when they grew many.
    void beginFrame();

    // The language for the system's preferred ones, best first ("en", "ko", "de"): the first one the
    // game has, else Korean.
    static std::string fromPreferred(const std::vector<std::string>& languages);

    void attach(World& world);

  private:
    // The catalogue's text for `korean`, or none; `missing` is set for a Korean text without one.
    std::string lookUp(const std::string& korean, bool& missing) const;
    std::optional<std::string> entry(const std::string& korean) const;

    std::string localeDir_;
    Log* log_;
    std::string language_ = kKorean;
    // The catalogue is a locale facet: the locale owns it.
    std::locale holder_;
    const boost::locale::message_format<char>* catalogue_ = nullptr;
    std::unique_ptr<const MoCatalogue> mo_;  // the browser build's
    bool ready_ = false;  // a catalogue was read
    std::unordered_map<std::string, std::string> shownCache_;
    std::set<std::string> missed_;
};

}  // namespace engine
