// Localized texts: the current language, term lookup with named parameters, the language-changed event.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Terms are keys such as "_reset_data"; each language's texts live in data/locale/<code>.po (msgid =
// term, msgstr = text). A text may hold named parameters written {NAME} (upper-case letters, digits
// and underscores); Format replaces each by its value, and leaves a placeholder with no value as it is.
namespace Localization {
constexpr const char* kEnglish = "English";
// The preference-store key that keeps the chosen language between runs.
constexpr const char* kPrefKey = "language";

struct Language {
    const char* name; // as the game and the preference store name it
    const char* code; // file name in data/locale without ".po"; also the fontconfig language
};
// The twelve languages the game ships, English first.
const std::vector<Language>& Languages();
bool IsKnown(std::string_view language);
// "" for an unknown language.
std::string CodeOf(std::string_view language);

using Params = std::map<std::string, std::string, std::less<>>;

const std::string& CurrentLanguage();
// Makes the language current, keeps it in the preference store and, when it changed, raises the
// language-changed event. An unknown name is logged and refused (false); the language stays.
bool SetCurrentLanguage(std::string_view language);
// At start: the language kept by an earlier run, or English when none (an unknown one is logged).
// Raises the event when that changes the current language.
void RestoreLanguage();

// The device language table: the device's language by English name ("Portuguese", "Chinese
// Traditional", "Swedish"...) -> the game's language; English for any the game does not ship.
std::string LanguageOfDevice(std::string_view deviceLanguage);
// Makes the device's language (from the display service) current.
void SetLanguageAsDeviceLanguage();

// The text of a term in the current language (or the given one). A term the language lacks is logged
// once and falls back to the English text, and without one to the term itself.
std::string GetTranslation(std::string_view term);
std::string GetTranslation(std::string_view term, std::string_view language);
std::string GetTranslation(std::string_view term, const Params& params);
// Replaces each {NAME} in text with params' value.
std::string Format(std::string_view text, const Params& params);
// The parameter names a text uses, in order of first appearance.
std::vector<std::string> ParameterNames(std::string_view text);

// Every term -> text of one language as read from its file (empty for an unknown language or an
// unreadable file), and the errors reading it gave.
const std::map<std::string, std::string, std::less<>>& Table(std::string_view language);
const std::vector<std::string>& TableErrors(std::string_view language);

// The folder of the .po files: the game's data/locale until set (tests point it elsewhere). Setting it
// forgets the tables read so far.
void SetFolder(const std::string& folder);
const std::string& Folder();

// The language-changed event. Listeners run in the order they were added, over the list as it was
// when the change began; one removed meanwhile is not called.
using ListenerId = int;
ListenerId AddLanguageChanged(std::function<void()> listener);
void RemoveLanguageChanged(ListenerId id);
} // namespace Localization
