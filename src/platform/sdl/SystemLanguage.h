// Mapping between locale codes ("fr", "pt_BR") and the English language names the game uses.
#pragma once
#include <string>

// The English name of a locale's language; "English" for anything unknown.
std::string LanguageNameFromLocale(const std::string& locale);
// The two-letter code of a language by English name; "en" for anything unknown.
std::string LocaleFromLanguageName(const std::string& name);
