#pragma once
// Marks a Korean text in code for the catalogue of translations (xgettext -kN_): it stays Korean in
// code, where tests and game logic read it, and is translated only where it is drawn (Translator).

namespace engine {

constexpr const char* N_(const char* korean) {
    return korean;
}

// The same for a text with a number and a noun ("{}" stands for the number), which English gives in a
// singular and a plural form (xgettext -kNP_:1,2). Korean has one form: pass it twice.
constexpr const char* NP_(const char* korean, const char* /*koreanPlural*/) {
    return korean;
}

}  // namespace engine
