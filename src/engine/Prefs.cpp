// The preference store's file: one "int" or "str" line per key, tab-separated, escaped, sorted by key.
#include "engine/Prefs.h"

#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/TextLines.h"

#include <charconv>
#include <map>
#include <variant>

namespace Prefs {
namespace {
using Entry = std::variant<int32_t, std::string>;

// Preferences are a handful of short values; a larger file is not ours.
constexpr size_t kMaxFileBytes = size_t(1) << 20;

// The one in-memory copy of the preferences, shared by every function here. Getters and setters
// reach it through Loaded, which fills it on demand; setters change entries and then call Write,
// which saves the whole store.
struct Store {
    std::string path; // empty until loaded
    std::map<std::string, Entry, std::less<>> entries;
    // The file could not be read (not damage: its content is unknown), so it is never written over;
    // changes stay in memory for the run.
    bool keepFile = false;
    // Why the last write failed; None while writes work. A failed write is tried again by RetryFailedWrite.
    Storage::WriteFault fault = Storage::WriteFault::None;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Tabs separate fields and line breaks separate entries, so neither may appear raw in a key or
// value. The backslash is doubled so that Unescape can tell a real one from an escape: a backslash
// followed by t is stored as two backslashes and t, not read back as a tab.
std::string Escape(std::string_view raw) {
    std::string out;
    for (char c : raw) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Reverses Escape. On false, out holds only the part decoded so far and must not be used.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end has none.
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case '\\':
            out.push_back('\\');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        default:
            return false;
        }
    }
    return true;
}

std::string Serialise(const Store& store) {
    std::string out = "# tavo preferences: kind, key and value on each line, separated by tabs\n";
    for (const auto& [key, value] : store.entries) {
        // An entry holds either an integer or a string, so the else branch can take the string
        // without a check. Numbers need no escaping.
        if (const int32_t* i = std::get_if<int32_t>(&value))
            out += "int\t" + Escape(key) + "\t" + std::to_string(*i) + "\n";
        else
            out += "str\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value)) + "\n";
    }
    return out;
}

// Reads the lines it understands; returns false when any line had to be skipped.
bool ParseInto(std::string_view text, Store& store, const std::string& path) {
    bool whole = true;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        // Blank lines and comments, such as the header Serialise writes, do not count as skipped,
        // so they do not make the file look damaged.
        if (line.empty() || line[0] == '#') continue;
        // Rejects only the current line: the warning names it, parsing goes on, and the false
        // result tells Loaded that something would be lost.
        auto skip = [&](const std::string& why) {
            Log::Warning(path + " line " + std::to_string(lineNumber) +
                         " skipped: " + Log::Escaped(why, 400));
            whole = false;
        };
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        // Exactly two tabs are required. Escape never leaves a tab inside a field, so a third one
        // means the line is malformed.
        if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos) {
            skip("expected kind, key and value separated by single tabs");
            continue;
        }
        const std::string_view kind = line.substr(0, t1), rawValue = line.substr(t2 + 1);
        std::string key, value;
        if (!Unescape(line.substr(t1 + 1, t2 - t1 - 1), key)) {
            skip("the key has a bad escape");
            continue;
        }
        if (kind == "int") {
            int32_t v = 0;
            auto [ptr, ec] = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), v);
            // The number must fit and use up the whole field: "12x" stops at the x, and 3000000000
            // is out of range for 32 bits.
            if (ec != std::errc() || ptr != rawValue.data() + rawValue.size() || rawValue.empty()) {
                skip(std::string(1, '"').append(rawValue).append("\" is not a 32-bit integer"));
                continue;
            }
            // A key that appears twice keeps its last value, even if the kinds differ.
            store.entries[key] = v;
        } else if (kind == "str") {
            if (!Unescape(rawValue, value)) {
                skip("the value has a bad escape");
                continue;
            }
            store.entries[key] = std::move(value);
        } else {
            skip("unknown kind \"" + std::string(kind) + "\"");
        }
    }
    return whole;
}

void Write(Store& store) {
    // Without a data folder the preferences last for the run.
    if (store.keepFile || store.path.empty()) return;
    Storage::WriteError error;
    // Rewrites the complete file each time, so entries must hold everything worth keeping before
    // this runs.
    if (Storage::WriteFileAtomic(store.path, Serialise(store), &error)) {
        if (store.fault != Storage::WriteFault::None) Log::Info("preferences written again");
        store.fault = Storage::WriteFault::None;
        return;
    }
    // Only the first failure is logged, so retries on a full disk do not fill the log.
    if (store.fault == Storage::WriteFault::None)
        Log::Error("preferences not written: " + error.what +
                   "; the previous file is left as it was, and the changes are kept for this run");
    // A failure reported without a reason is stored as Other, because None would make
    // RetryFailedWrite believe nothing is pending.
    store.fault = error.fault == Storage::WriteFault::None ? Storage::WriteFault::Other : error.fault;
}

Store& Loaded() {
    Store& store = TheStore();
    const std::string path = Storage::PathOf(kFileName);
    // Reads the file once per path; if the data folder changes, the path differs and the store is
    // loaded afresh.
    if (store.path == path) return store;
    // Set before reading, so a failed read is not repeated on every later access.
    store.path = path;
    store.entries.clear();
    store.keepFile = false;
    store.fault = Storage::WriteFault::None;
    std::string text, error;
    if (!Storage::ReadFile(path, text, error, kMaxFileBytes)) {
        // A missing file is the normal first run: the store starts empty and may be written.
        if (error != "missing") {
            store.keepFile = true;
            Log::Error("could not read the preferences " + path + ": " + error +
                       "; the file is left untouched and read again at the next start, and changes last "
                       "for this run only");
        }
        return store;
    }
    // Skipped lines would vanish at the next write: keep the original aside and write what was read.
    if (!ParseInto(text, store, path) && !Storage::KeepAside(path).empty()) Write(store);
    return store;
}
} // namespace

int32_t GetInt(std::string_view key, int32_t defaultValue) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    // A key stored as a string is treated as absent here, not converted; GetString does the same
    // with integers.
    return v ? *v : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool HasKey(std::string_view key) {
    Store& store = Loaded();
    // True for either kind, so GetInt may still return its default for a key that exists.
    return store.entries.find(key) != store.entries.end();
}

void SetInt(std::string_view key, int32_t value) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    // An unchanged value costs no file write. The kind is compared as well, so replacing the
    // string "5" with the number 5 is saved.
    if (it != store.entries.end() && it->second == Entry(value)) return;
    store.entries[std::string(key)] = value;
    Write(store);
}

void SetString(std::string_view key, std::string_view value) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it != store.entries.end() && it->second == Entry(std::string(value))) return;
    store.entries[std::string(key)] = std::string(value);
    Write(store);
}

void DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return;
    store.entries.erase(it);
    Write(store);
}

Storage::WriteFault WriteFault() {
    // Reads the state without loading, so before the first access it reports None.
    return TheStore().fault;
}

void RetryFailedWrite() {
    Store& store = TheStore();
    // The path check keeps entries loaded from one data folder from being written after the folder
    // has changed; the next access loads the new one instead.
    if (store.fault != Storage::WriteFault::None && store.path == Storage::PathOf(kFileName)) Write(store);
}

void Reload() {
    // An empty path no longer matches the real one, so the next access clears the entries and
    // reads the file again. Changes that never reached the file are lost then.
    TheStore().path.clear();
}
} // namespace Prefs
