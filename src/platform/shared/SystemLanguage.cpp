// The table of locale codes and language names behind device-language detection.
#include "platform/shared/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<const char*, const char*>, 24> kLanguages = {{
    {"en", "English"},    {"fr", "French"},    {"de", "German"},    {"es", "Spanish"},  {"it", "Italian"},
    {"pt", "Portuguese"}, {"nl", "Dutch"},     {"ru", "Russian"},   {"pl", "Polish"},   {"sv", "Swedish"},
    {"da", "Danish"},     {"nb", "Norwegian"}, {"no", "Norwegian"}, {"fi", "Finnish"},  {"tr", "Turkish"},
    {"cs", "Czech"},      {"hu", "Hungarian"}, {"el", "Greek"},     {"ja", "Japanese"}, {"ko", "Korean"},
    {"zh", "Chinese"},    {"ar", "Arabic"},    {"uk", "Ukrainian"}, {"ro", "Romanian"},
}};
} // namespace

std::string LanguageNameFromLocale(const std::string& locale) {
    std::string code, rest;
    bool inCode = true;
    for (char c : locale) {
        if (c == '.' || c == '@') break;
        if (c == '_' || c == '-') inCode = false;
        (inCode ? code : rest) += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // Chinese is written in two ways: the traditional script in Taiwan, Hong Kong and Macau, or when
    // the locale names it; the simplified one elsewhere.
    if (code == "zh") {
        for (const char* traditional : {"hant", "tw", "hk", "mo"})
            if (rest.find(traditional) != std::string::npos) return "Chinese Traditional";
        return "Chinese Simplified";
    }
    for (const auto& [c, name] : kLanguages)
        if (code == c) return name;
    return "English";
}
