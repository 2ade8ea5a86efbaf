// Line-by-line reading of .po files into term -> text tables, with line-numbered errors.
#include "engine/LocalizationPo.h"

#include "engine/TextLines.h"
#include "engine/Utf8.h"

#include <optional>

namespace LocalizationPo {
namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A quoted string with C escapes; nothing but blanks may follow the closing quote.
std::optional<std::string> Unquote(std::string_view s, std::string& why) {
    s = Trim(s);
    // The length test keeps a single quote character from passing as both the opening and the
    // closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "expected a string in double quotes";
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            why = "a double quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // The backslash would escape the closing quote. In the four characters "a\" it stands at i
        // = 2, and 2 + 2 reaches the size.
        if (i + 2 >= s.size()) {
            why = "the string ends in a lone backslash";
            return std::nullopt;
        }
        switch (s[++i]) {
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case '"':
            out.push_back('"');
            break;
        case '\\':
            out.push_back('\\');
            break;
        default:
            why = std::string("unknown escape \\") + s[i];
            return std::nullopt;
        }
    }
    // Each quoted piece is checked by itself, so a multi-byte character may not be split between a
    // line and its continuation.
    if (!Utf8::IsValid(out)) {
        why = "the string is not valid UTF-8";
        return std::nullopt;
    }
    return out;
}

// The entry being read. A broken one stays open to take in the lines that belong to it, and is
// then dropped without a further message, since its fault is already listed.
struct Entry {
    explicit Entry(int at) : line(at) {}
    int line; // of its msgid
    std::string id, str;
    bool hasStr = false, fuzzy = false, broken = false;
};
} // namespace

Result Parse(std::string_view text, const std::string& source) {
    Result result;
    size_t dropped = 0;
    // Lists the first kMaxErrors problems and only counts the rest, so a file of garbage cannot
    // grow the list without bound.
    auto error = [&](int line, const std::string& what) {
        if (result.errors.size() < kMaxErrors)
            result.errors.push_back(source + " line " + std::to_string(line) + ": " + what);
        else
            ++dropped;
    };
    if (text.size() > kMaxFileBytes) {
        error(1, "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes; nothing was read");
        return result;
    }

    // Remembers fuzzy and untranslated terms too, so a repeated term is reported even when its
    // first entry added no text.
    std::map<std::string, int, std::less<>> firstLine;
    std::optional<Entry> entry;
    bool nextFuzzy = false, contextOpen = false;
    // Points into the open entry, or is null when no string may be continued. It has to be cleared
    // before that entry is moved or replaced.
    std::string* field = nullptr; // the string a continuation line extends

    // Closes the open entry, if there is one, and decides whether its text is kept. It runs at a
    // blank line, at the next msgid or msgctxt, and at the end of the file.
    auto finish = [&] {
        field = nullptr;
        contextOpen = false;
        if (!entry) return;
        // Taking the entry out first means that each return below leaves none open.
        Entry e = std::move(*entry);
        entry.reset();
        if (e.broken) return;
        if (!e.hasStr) {
            error(e.line, "msgid \"" + e.id + "\" has no msgstr");
            return;
        }
        if (e.id.empty()) return; // the header entry
        if (e.id.size() > kMaxTextBytes || e.str.size() > kMaxTextBytes) {
            error(e.line, "the entry is longer than " + std::to_string(kMaxTextBytes) + " bytes");
            return;
        }
        auto [it, fresh] = firstLine.emplace(e.id, e.line);
        if (!fresh) {
            error(e.line, "term \"" + e.id + "\" appears again (first on line " + std::to_string(it->second) +
                              "); the first one is kept");
            return;
        }
        // Left out without an error, since an unfinished translation is normal; lookups then fall
        // back to English.
        if (e.fuzzy || e.str.empty()) return;
        result.texts.emplace(std::move(e.id), std::move(e.str));
    };

    TextLines lines(text);
    std::string_view raw;
    while (lines.Next(raw)) {
        const int n = lines.Number();
        const std::string_view line = Trim(raw);
        std::string why;
        if (line.empty()) {
            finish();
            continue;
        }
        if (line[0] == '#') {
            // The flag stands above the msgid it marks, before that entry exists, so it is held
            // until the msgid is read.
            if (StartsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
            continue;
        }
        if (line[0] == '"') {
            if (!field) {
                // After a broken line its continuations are expected and pass in silence; one
                // mistake should not give an error for each line that follows.
                if (!entry || !entry->broken) error(n, "a string that continues nothing");
                continue;
            }
            if (auto s = Unquote(line, why)) {
                *field += *s;
            } else {
                error(n, why);
                // A field is only set while an entry is open, so the entry can be used here
                // without a test.
                entry->broken = true;
                field = nullptr;
            }
            continue;
        }
        if (StartsWith(line, "msgid_plural") || StartsWith(line, "msgstr[") || StartsWith(line, "msgctxt")) {
            // The keyword ends at the first blank or quote, so a plural line is reported as
            // msgstr[0] with its index.
            const std::string keyword(line.substr(0, line.find_first_of(" \t\"")));
            error(n, keyword + " is not supported: the game's texts have no plural forms or contexts");
            // A context comes before its msgid and so begins a new entry: the one above is closed
            // first, to keep it from being marked broken. A plural line belongs to the entry
            // already open.
            if (keyword == "msgctxt") {
                finish();
                contextOpen = true;
            }
            // With no entry open, a broken one is made to take in the lines that follow without
            // more errors.
            if (!entry) entry = Entry(n);
            entry->broken = true;
            field = nullptr;
            continue;
        }
        // The character after the keyword is checked so that a longer word such as "msgids" is not
        // read as msgid.
        if (StartsWith(line, "msgid") &&
            (line.size() == 5 || line[5] == ' ' || line[5] == '\t' || line[5] == '"')) {
            // The msgid after a refused context belongs to that refused entry.
            if (contextOpen) {
                contextOpen = false;
                entry->line = n;
                continue;
            }
            // Entries therefore need no blank line between them.
            finish();
            entry = Entry(n);
            entry->fuzzy = nextFuzzy;
            nextFuzzy = false;
            if (auto s = Unquote(line.substr(5), why)) {
                entry->id = *s;
                field = &entry->id;
            } else {
                error(n, why);
                entry->broken = true;
            }
            continue;
        }
        if (StartsWith(line, "msgstr") &&
            (line.size() == 6 || line[6] == ' ' || line[6] == '\t' || line[6] == '"')) {
            if (!entry) {
                error(n, "msgstr without a msgid before it");
                continue;
            }
            if (entry->hasStr) {
                error(n, "a second msgstr for one msgid");
                // The whole entry is refused, its first msgstr included, as nothing tells which
                // text was meant.
                entry->broken = true;
                field = nullptr;
                continue;
            }
            // Set even for a broken entry, so that a second msgstr in it is still noticed.
            entry->hasStr = true;
            if (entry->broken) continue;
            if (auto s = Unquote(line.substr(6), why)) {
                entry->str = *s;
                field = &entry->str;
            } else {
                error(n, why);
                entry->broken = true;
                field = nullptr;
            }
            continue;
        }
        error(n, "expected msgid, msgstr, a quoted string or a # comment");
        if (entry) entry->broken = true;
        field = nullptr;
    }
    // The last entry may have no blank line after it, and would be lost without this call.
    finish();
    // Added past the limit on purpose, so the list holds at most kMaxErrors + 1 lines.
    if (dropped) result.errors.push_back(source + ": " + std::to_string(dropped) + " more errors not listed");
    return result;
}
} // namespace LocalizationPo
