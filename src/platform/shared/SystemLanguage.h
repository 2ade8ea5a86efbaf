// The English name of the language of a locale code ("fr", "pt_BR"), as the display reports it.
#pragma once
#include <string>

// The English name of a locale's language ("pt_BR.UTF-8" -> "Portuguese"); Chinese as "Chinese
// Simplified" or "Chinese Traditional" by region or script ("zh_TW", "zh-Hant"); "English" for anything
// unknown.
std::string LanguageNameFromLocale(const std::string& locale);
