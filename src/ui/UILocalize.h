// The one place interface texts are looked up: a term and its named parameters give the shown text.
#pragma once
#include "core/Delegates.h"

#include <map>
#include <string>

namespace UILocalize {
using Params = std::map<std::string, std::string>;
// The text of a term in the current language, with each {NAME} replaced by its parameter.
std::string Text(const std::string& term, const Params& params = {});
// The current language by English name ("English", "Russian", ...).
std::string CurrentLanguage();
void SetCurrentLanguage(const std::string& language);
// Raised after the current language changed.
VoidDelegate& EventLanguageChanged();
} // namespace UILocalize
