// Reader of the gettext .po files that hold the game's texts, one file per language.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// We read the files ourselves: gettext's own runtime wants compiled catalogues and the process locale,
// so it cannot switch language mid-run or show a translator where a file is wrong, and its .po parsing
// library is GPL. The subset read here is what translation tools write for plain texts: comments,
// msgctxt-free "msgid"/"msgstr" pairs, strings continued on following lines, C escapes and the fuzzy
// flag. Plural forms and contexts are reported as errors, since the game has none.
namespace LocalizationPo {
// A language file larger than this is not ours.
constexpr size_t kMaxFileBytes = size_t(1) << 20;
// One text longer than this would never fit on screen; it is refused.
constexpr size_t kMaxTextBytes = 4096;
// Errors listed per file; a file of garbage says how many more there were.
constexpr size_t kMaxErrors = 50;

struct Result {
    // Term -> text. Entries with an empty msgstr or marked fuzzy are left out (untranslated).
    std::map<std::string, std::string, std::less<>> texts;
    // One line per problem, as "<source> line <n>: <what>"; the entries around a bad one still load.
    std::vector<std::string> errors;
};

Result Parse(std::string_view text, const std::string& source);
} // namespace LocalizationPo
