// The language table shared by device-language detection and font matching.
#include "platform/sdl/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Both functions scan this table from the top and take the first match, so row order decides for a
// name listed twice: "nb" and "no" both give "Norwegian", but "Norwegian" gives back "nb".
constexpr std::array<std::pair<const char*, const char*>, 24> LANGUAGES = {{
    {"en", "English"},    {"fr", "French"},    {"de", "German"},    {"es", "Spanish"},  {"it", "Italian"},
    {"pt", "Portuguese"}, {"nl", "Dutch"},     {"ru", "Russian"},   {"pl", "Polish"},   {"sv", "Swedish"},
    {"da", "Danish"},     {"nb", "Norwegian"}, {"no", "Norwegian"}, {"fi", "Finnish"},  {"tr", "Turkish"},
    {"cs", "Czech"},      {"hu", "Hungarian"}, {"el", "Greek"},     {"ja", "Japanese"}, {"ko", "Korean"},
    {"zh", "Chinese"},    {"ar", "Arabic"},    {"uk", "Ukrainian"}, {"ro", "Romanian"},
}};
} // namespace

std::string LanguageNameFromLocale(const std::string& locale) {
    std::string code;
    // The part before the first separator is what counts, in lower case: "PT_br.UTF-8" becomes
    // "pt". An empty locale leaves an empty code, which matches no row.
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [c, name] : LANGUAGES)
        if (code == c) return name;
    return "English";
}

std::string LocaleFromLanguageName(const std::string& name) {
    for (const auto& [c, n] : LANGUAGES)
        if (name == n) return c;
    return "en";
}
