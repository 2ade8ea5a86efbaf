// The history's text form: one record per line, fields separated by single spaces (docs/history.md).
#include "progress/PlayHistory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>

namespace {
// The modes ReadMode can recognise. A new mode needs an entry here and a name in ModeName, or its
// lines would be counted as bad on reading.
constexpr PlayMode kModes[] = {PlayMode::Campaign, PlayMode::Daily, PlayMode::Random};

// The fields of a line, split on single spaces; a line of more fields than any record has is cut there,
// which no record reads as valid.
struct Fields {
    // One more than the nine fields of a level line, the longest record.
    static constexpr size_t kMax = 10;
    // Views into the line, not copies: the text being parsed must outlive this object.
    std::array<std::string_view, kMax> field;
    size_t count = 0;
    explicit Fields(std::string_view line) {
        size_t pos = 0;
        // The <= keeps an empty field after a trailing space: "a " gives "a" and "". Two spaces in
        // a row likewise give an empty field between them, so stray spaces change the count and
        // the record is refused.
        while (pos <= line.size() && count < kMax) {
            const size_t end = std::min(line.find(' ', pos), line.size());
            field[count++] = line.substr(pos, end - pos);
            pos = end + 1;
        }
        if (pos <= line.size()) count = kMax; // more than kMax fields
    }
    size_t size() const { return count; }
    std::string_view operator[](size_t i) const { return field[i]; }
};

// At most 18 characters, so the number cannot overflow 64 bits. The whole text must be used up,
// which refuses "12a", and value stays untouched on failure.
bool ReadInt(std::string_view text, int64_t& value, int64_t low, int64_t high) {
    if (text.empty() || text.size() > 18) return false;
    int64_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    value = v;
    return true;
}

// The range is checked in 64 bits before narrowing, so the cast cannot lose digits.
bool ReadInt(std::string_view text, int& value, int low, int high) {
    int64_t v = 0;
    if (!ReadInt(text, v, low, high)) return false;
    value = int(v);
    return true;
}

// "73.2": whole seconds, a point and one digit of tenths.
bool ReadTenths(std::string_view text, int64_t& tenths) {
    // In "73.2" the point is at 2 and the size is 4, so exactly one digit follows, and 73 * 10 + 2
    // gives 732. "73." and "73.25" are refused. The limit on whole seconds keeps the
    // multiplication far from overflow.
    const size_t point = text.find('.');
    if (point == std::string_view::npos || point + 2 != text.size()) return false;
    int64_t whole = 0, tenth = 0;
    if (!ReadInt(text.substr(0, point), whole, 0, int64_t(1) << 40)) return false;
    if (!ReadInt(text.substr(point + 1), tenth, 0, 9)) return false;
    tenths = whole * 10 + tenth;
    return true;
}

std::string WriteTenths(int64_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

bool ReadMode(std::string_view text, PlayMode& mode) {
    for (PlayMode m : kModes)
        if (text == PlayHistory::ModeName(m)) {
            mode = m;
            return true;
        }
    return false;
}

// A set field: no spaces (fields are split on them), printable ASCII, short.
bool IsSetField(std::string_view text) {
    // Text that passes here can be written as one field and read back. Bytes outside ASCII fail
    // whether char is signed or not: they are either negative, so below the space, or above '~'.
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool ReadSet(std::string_view text, std::string& set) {
    if (!IsSetField(text)) return false;
    set = std::string(text);
    return true;
}

bool ReadDate(std::string_view text, LocalDate& date) {
    const std::optional<LocalDate> d = LocalDate::Parse(text);
    if (!d) return false;
    date = *d;
    return true;
}

// "2026-12".
bool ReadMonth(std::string_view text, int& year, int& month) {
    if (text.size() != 7 || text[4] != '-') return false;
    return ReadInt(text.substr(0, 4), year, 1, 9999) && ReadInt(text.substr(5), month, 1, 12);
}

std::string WriteMonth(int year, int month) {
    const std::string y = std::to_string(year), m = std::to_string(month);
    // Pads to the fixed width ReadMonth demands: year 987 and month 3 become "0987-03". The min
    // keeps the subtraction from wrapping for years longer than four digits.
    return std::string(4 - std::min<size_t>(4, y.size()), '0') + y + "-" + (month < 10 ? "0" : "") + m;
}

bool ParseLevel(const Fields& f, LevelRecord& r) {
    // The count is checked first, so the fields read below are all present. On failure r may be
    // partly filled, and Parse then discards it.
    if (f.size() != 9) return false;
    if (!ReadDate(f[1], r.played) || !ReadMode(f[2], r.mode) || !ReadSet(f[3], r.set)) return false;
    if (!ReadInt(f[4], r.level, 1, 9999)) return false;
    if (f[5] != "solved" && f[5] != "left") return false;
    r.solved = f[5] == "solved";
    return ReadTenths(f[6], r.tenths) && ReadInt(f[7], r.hints, 0, 1 << 20) &&
           ReadInt(f[8], r.undos, 0, 1 << 24);
}

bool ParseSet(const Fields& f, SetRecord& r) {
    return f.size() == 4 && ReadDate(f[1], r.played) && ReadMode(f[2], r.mode) && ReadSet(f[3], r.set);
}

bool ParseMonth(const Fields& f, MonthSummary& m) {
    return f.size() == 6 && ReadMonth(f[1], m.year, m.month) && ReadMode(f[2], m.mode) &&
           ReadInt(f[3], m.solved, 0, 1 << 30) && ReadInt(f[4], m.left, 0, 1 << 30) &&
           ReadTenths(f[5], m.tenths);
}
} // namespace

// These names are the file's own words, written by Format and matched by ReadMode; renaming one
// would make existing lines unreadable.
const char* PlayHistory::ModeName(PlayMode mode) {
    switch (mode) {
    case PlayMode::Campaign:
        return "campaign";
    case PlayMode::Daily:
        return "daily";
    case PlayMode::Random:
        return "random";
    }
    return "campaign";
}

std::string PlayHistory::DailySetName(const LocalDate& date, std::string_view setLetters) {
    return date.ToString() + "/" + std::string(setLetters);
}

// The reverse of DailySetName: ten characters of date, then the slash at index 10. Other names,
// such as the "?" that Add puts in, give no date.
std::optional<LocalDate> PlayHistory::DateOfDailySet(std::string_view set) {
    if (set.size() < 11 || set[10] != '/') return std::nullopt;
    return LocalDate::Parse(set.substr(0, 10));
}

// Unreadable lines are counted and left out, and reading goes on. Until the version line is met,
// each non-empty line counts as bad, so 20 lines of another format give 20 bad lines and an empty
// history. Empty text gives an empty history and no bad lines.
PlayHistory PlayHistory::Parse(std::string_view text, int* badLines) {
    PlayHistory history;
    int bad = 0;
    bool versioned = false;
    // About one record per 50 bytes: room for them all at once.
    history.levels_.reserve(text.size() / 50);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Accepts files whose lines end in a carriage return and a newline.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!versioned) {
            // The first line names the format; a file of another format is not read as this one.
            versioned = line == kVersionLine;
            if (!versioned) ++bad;
            continue;
        }
        const Fields f(line);
        // Fresh records for each line, so values from a half-read one cannot slip into the next.
        LevelRecord level;
        SetRecord set;
        MonthSummary month;
        if (f[0] == "level" && ParseLevel(f, level))
            history.levels_.push_back(level);
        else if (f[0] == "set" && ParseSet(f, set))
            history.sets_.push_back(set);
        else if (f[0] == "month" && ParseMonth(f, month))
            history.months_.push_back(month);
        else
            ++bad;
    }
    if (badLines) *badLines = bad;
    return history;
}

// Writes the fields in the order the Parse functions read them. Level lines keep their order in
// memory, which Bound relies on to find the oldest ones after a reload.
std::string PlayHistory::Format() const {
    std::string out = std::string(kVersionLine) + "\n";
    out.reserve(out.size() + months_.size() * 40 + sets_.size() * 40 + levels_.size() * 56);
    for (const MonthSummary& m : months_)
        out += "month " + WriteMonth(m.year, m.month) + " " + ModeName(m.mode) + " " +
               std::to_string(m.solved) + " " + std::to_string(m.left) + " " + WriteTenths(m.tenths) + "\n";
    for (const SetRecord& s : sets_)
        out += "set " + s.played.ToString() + " " + ModeName(s.mode) + " " + s.set + "\n";
    for (const LevelRecord& l : levels_)
        out += "level " + l.played.ToString() + " " + ModeName(l.mode) + " " + l.set + " " +
               std::to_string(l.level) + (l.solved ? " solved " : " left ") + WriteTenths(l.tenths) + " " +
               std::to_string(l.hints) + " " + std::to_string(l.undos) + "\n";
    return out;
}

void PlayHistory::Add(const LevelRecord& record) {
    // A set name that could not be read back would lose the line: keep it readable.
    levels_.push_back(record);
    // "?" passes IsSetField, so the line survives a reload, though as a daily set it has no date
    // and adds nothing to the streaks.
    if (!IsSetField(record.set)) levels_.back().set = "?";
}

void PlayHistory::Add(const SetRecord& record) {
    sets_.push_back(record);
    if (!IsSetField(record.set)) sets_.back().set = "?";
}

// Folds the lines at the front, those added first: with 1005 lines and a limit of 1000, five go
// into the monthly sums. Their day, set, level number, hints and undos are given up. Set records
// are not folded, so finished days keep their dates.
void PlayHistory::Bound(size_t maxLevelLines) {
    if (levels_.size() <= maxLevelLines) return;
    const size_t fold = levels_.size() - maxLevelLines;
    std::map<std::tuple<int, int, int>, MonthSummary> byMonth;
    // Existing summaries go in first, so folded lines add to their month instead of starting a
    // second entry for it.
    for (const MonthSummary& m : months_) byMonth[{m.year, m.month, int(m.mode)}] = m;
    for (size_t i = 0; i < fold; ++i) {
        const LevelRecord& l = levels_[i];
        MonthSummary& m = byMonth[{l.played.year, l.played.month, int(l.mode)}];
        m.year = l.played.year;
        m.month = l.played.month;
        m.mode = l.mode;
        (l.solved ? m.solved : m.left) += 1;
        m.tenths += l.tenths;
    }
    // The map is ordered by year, month and mode, so the summaries come back sorted that way.
    months_.clear();
    for (const auto& [key, m] : byMonth) months_.push_back(m);
    levels_.erase(levels_.begin(), levels_.begin() + std::ptrdiff_t(fold));
}
