// Interface text lookup. Until the game's localization tables are in, a term shows as itself.
#include "ui/UILocalize.h"

namespace UILocalize {
namespace {
std::string g_Language = "English";
}

std::string Text(const std::string& term, const Params& params) {
    std::string text = term;
    for (const auto& [name, value] : params) {
        const std::string key = "{" + name + "}";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

std::string CurrentLanguage() {
    return g_Language;
}

void SetCurrentLanguage(const std::string& language) {
    if (language == g_Language) return;
    g_Language = language;
    EventLanguageChanged().Invoke();
}

VoidDelegate& EventLanguageChanged() {
    static VoidDelegate event;
    return event;
}
} // namespace UILocalize
