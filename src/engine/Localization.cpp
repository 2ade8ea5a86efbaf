// The current language, its tables read on first use, term lookup and the language-changed event.
#include "engine/Localization.h"

#include "engine/Display.h"
#include "engine/GameData.h"
#include "engine/LocalizationPo.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"

#include <set>

namespace Localization {
namespace {
struct Loaded {
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> errors;
};

// The callback is found again by its id, so listeners can come and go while the event is being
// raised.
struct Listener {
    ListenerId id;
    std::function<void()> call;
};

// Building the state already asks GameData for its folder, so the first call to any function that
// uses S() may search for the data and log an error.
struct State {
    std::string current = kEnglish;
    std::string folder = GameData::PathOf("locale");
    std::map<std::string, Loaded, std::less<>> tables;
    // Language and term pairs already logged as missing, so a label that asks again on every
    // refresh does not fill the log.
    std::set<std::string, std::less<>> reportedMissing;
    std::vector<Listener> listeners;
    // Counting starts at 1, which leaves 0 free to mean "not listening", as LocalizedText uses it.
    ListenerId nextId = 1;
};

State& S() {
    static State state;
    return state;
}

// Reads a language's file at the first request and answers from memory after that. Map entries do
// not move when others are added, so the reference stays good until SetFolder() clears the tables.
const Loaded& Load(std::string_view language) {
    State& s = S();
    auto it = s.tables.find(language);
    if (it != s.tables.end()) return it->second;
    // The entry is made before the file is read, so a failed read or an unknown language leaves an
    // empty table behind and is not tried again on each lookup.
    Loaded& loaded = s.tables[std::string(language)];
    const std::string code = CodeOf(language);
    if (code.empty()) return loaded;
    const std::string path = s.folder + "/" + code + ".po";
    std::string text, error;
    if (!Storage::ReadFile(path, text, error, LocalizationPo::kMaxFileBytes)) {
        loaded.errors.push_back(path + ": " + error);
        Log::Error("The texts of " + std::string(language) + " could not be read (" + path + ": " + error +
                   "); English stands in");
        return loaded;
    }
    LocalizationPo::Result result = LocalizationPo::Parse(text, path);
    for (const std::string& e : result.errors) Log::Warning(Log::Escaped(e, 400));
    loaded.texts = std::move(result.texts);
    loaded.errors = std::move(result.errors);
    return loaded;
}

void RaiseChanged() {
    // Listeners may add or remove listeners while they run, which would break a loop over the live
    // list. The copied ids fix who is called; those added meanwhile wait for the next change.
    std::vector<ListenerId> ids;
    for (const Listener& l : S().listeners) ids.push_back(l.id);
    for (ListenerId id : ids) {
        // Looked up each time: an earlier listener may have removed this one, or added others.
        std::function<void()> call;
        // The function is copied out of the list, so a listener that removes itself does not
        // destroy the function being run.
        for (const Listener& l : S().listeners)
            if (l.id == id) call = l.call;
        if (call) call();
    }
}

bool IsParamChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of a {NAME} placeholder that starts at text[i], or npos.
size_t PlaceholderEnd(std::string_view text, size_t i) {
    if (text[i] != '{') return std::string_view::npos;
    size_t k = i + 1;
    while (k < text.size() && IsParamChar(text[k])) ++k;
    // Refuses an empty name, an unclosed brace and any other character in the name. In "{MAX}"
    // with i = 0 the scan stops at k = 4, the closing brace, and 4 is returned; "{}" and "{max}"
    // give npos.
    if (k == i + 1 || k >= text.size() || text[k] != '}') return std::string_view::npos;
    return k;
}
} // namespace

const std::vector<Language>& Languages() {
    static const std::vector<Language> kAll = {
        {"English", "en"},
        {"Chinese (Simplified)", "zh_CN"},
        {"Chinese (Traditional)", "zh_TW"},
        {"Dutch", "nl"},
        {"French", "fr"},
        {"German", "de"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"PortugueseBrazil", "pt_BR"},
        {"Russian", "ru"},
        {"Spanish", "es"},
    };
    return kAll;
}

bool IsKnown(std::string_view language) {
    return !CodeOf(language).empty();
}

std::string CodeOf(std::string_view language) {
    // The comparison is exact, case included: "English" is known, "english" and "en" are not.
    for (const Language& l : Languages())
        if (language == l.name) return l.code;
    return "";
}

const std::string& CurrentLanguage() {
    return S().current;
}

bool SetCurrentLanguage(std::string_view language) {
    if (!IsKnown(language)) {
        Log::Warning("Unknown language \"" + Log::Escaped(language) + "\" refused; the language stays " +
                     S().current);
        return false;
    }
    // Stored before the test for no change, so choosing the language already in use is still
    // remembered. Listeners called below also run after the preference is set.
    Prefs::SetString(kPrefKey, language);
    if (S().current == language) return true;
    S().current = std::string(language);
    Log::Info("Language: " + S().current);
    RaiseChanged();
    return true;
}

void RestoreLanguage() {
    std::string kept = Prefs::GetString(kPrefKey, kEnglish);
    if (!IsKnown(kept)) {
        Log::Warning("The kept language \"" + Log::Escaped(kept) + "\" is unknown; English is used");
        // Only the language of this run falls back; the unknown name stays in the preference store
        // until a language is set.
        kept = kEnglish;
    }
    if (S().current == kept) return;
    S().current = kept;
    Log::Info("Language: " + kept + ", as chosen on an earlier run");
    RaiseChanged();
}

std::string LanguageOfDevice(std::string_view device) {
    // The names on the right must match Languages() exactly, or SetCurrentLanguage() would refuse
    // them. Plain "Chinese" counts as Simplified, and "Portuguese" gets the Brazilian texts.
    static const std::map<std::string, std::string, std::less<>> kTable = {
        {"Chinese", "Chinese (Simplified)"},
        {"Chinese Simplified", "Chinese (Simplified)"},
        {"Chinese Traditional", "Chinese (Traditional)"},
        {"Dutch", "Dutch"},
        {"French", "French"},
        {"German", "German"},
        {"Italian", "Italian"},
        {"Japanese", "Japanese"},
        {"Korean", "Korean"},
        {"Portuguese", "PortugueseBrazil"},
        {"Russian", "Russian"},
        {"Spanish", "Spanish"},
    };
    auto it = kTable.find(device);
    return it == kTable.end() ? kEnglish : it->second;
}

void SetLanguageAsDeviceLanguage() {
    const std::string device = Display::Get().SystemLanguage();
    const std::string language = LanguageOfDevice(device);
    Log::Info("Device language " + Log::Escaped(device) + ": the game starts in " + language);
    // This stores the device's language just as a choice by the player would be, so
    // RestoreLanguage() brings it back on a later run.
    SetCurrentLanguage(language);
}

std::string GetTranslation(std::string_view term) {
    return GetTranslation(term, S().current);
}

// Entries that are untranslated or marked fuzzy never reach the table, so they take the same path
// as missing terms: one warning, then the English text, then the term itself.
std::string GetTranslation(std::string_view term, std::string_view language) {
    const Loaded& table = Load(language);
    auto it = table.texts.find(term);
    if (it != table.texts.end()) return it->second;
    // The separator keeps different pairs apart: without it "A" with "BC" and "AB" with "C" would
    // give the same key, and the second would go unreported.
    std::string key = std::string(language) + '\x1f' + std::string(term);
    if (S().reportedMissing.insert(key).second)
        Log::Warning("No " + std::string(language) + " text for the term \"" + std::string(term) + "\"");
    if (language != kEnglish) {
        const Loaded& english = Load(kEnglish);
        auto en = english.texts.find(term);
        if (en != english.texts.end()) return en->second;
    }
    return std::string(term);
}

std::string GetTranslation(std::string_view term, const Params& params) {
    return Format(GetTranslation(term), params);
}

// Goes through the text once and does not look into inserted values, so a value that itself
// contains "{N}" is shown as written. With only N = "3" given, "{N} of {MAX}" becomes "3 of
// {MAX}".
std::string Format(std::string_view text, const Params& params) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = PlaceholderEnd(text, i);
        if (end != std::string_view::npos) {
            auto it = params.find(text.substr(i + 1, end - i - 1));
            if (it != params.end()) {
                out += it->second;
                // Moves to the closing brace; the loop's own step then passes it.
                i = end;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string> ParameterNames(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = PlaceholderEnd(text, i);
        if (end == std::string_view::npos) continue;
        std::string name(text.substr(i + 1, end - i - 1));
        bool seen = false;
        // A name used twice is listed once, at its first place: "{B} {A} {B}" gives B, A.
        for (const std::string& n : names) seen = seen || n == name;
        if (!seen) names.push_back(std::move(name));
        i = end;
    }
    return names;
}

const std::map<std::string, std::string, std::less<>>& Table(std::string_view language) {
    return Load(language).texts;
}

const std::vector<std::string>& TableErrors(std::string_view language) {
    return Load(language).errors;
}

void SetFolder(const std::string& folder) {
    State& s = S();
    // The current language and the listeners stay, and no event is raised, so labels already
    // filled keep their text until they are next localized. References from Table() and
    // TableErrors() end here.
    s.folder = folder;
    s.tables.clear();
    s.reportedMissing.clear();
}

const std::string& Folder() {
    return S().folder;
}

ListenerId AddLanguageChanged(std::function<void()> listener) {
    State& s = S();
    // Ids are not reused after a removal, so RaiseChanged() cannot mistake a newly added listener
    // for one removed during the event.
    const ListenerId id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void RemoveLanguageChanged(ListenerId id) {
    auto& l = S().listeners;
    std::erase_if(l, [id](const Listener& x) { return x.id == id; });
}
} // namespace Localization
