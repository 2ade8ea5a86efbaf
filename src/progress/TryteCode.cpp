// Reading and writing the tryte code asset's text form.
#include "progress/TryteCode.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/TextLines.h"
#include "progress/TryteManager.h"

#include <charconv>

namespace {
// Converts the tryte code asset between its text form and memory. Load reads a size-limited file
// and passes it to Parse, which fills a local TryteCode line by line and moves it over this object
// only after the last check, so a failure at any point leaves the old data in place. Serialise
// writes the layout Parse expects, and its '#' header lines are skipped on reading.
constexpr const char* kHeader =
    "# Tryte codes: the hidden text and its length, then one tryte per line: id, special id\n"
    "# (-1 for none), name, and the 3 x 3 code grid row by row in digits 0 to 2.\n";
constexpr size_t kMaxFileBytes = size_t(1) << 20;

// Accepts only a string that is a number from end to end: from_chars stops at the first character
// it can't use, so "12x" yields 12 but fails the pointer test. An empty string or a value beyond
// 32 bits fails too. On failure out may already have been changed, so callers must drop it.
bool ToInt(std::string_view s, int32_t& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

} // namespace

std::string TryteCode::AssetPath() {
    return GameData::PathOf("trytes.txt");
}

bool TryteCode::Load(const std::string& path) {
    std::string text, error;
    if (!Storage::ReadFile(path, text, error, kMaxFileBytes)) {
        Log::Error("could not read the tryte codes " + path + ": " + error);
        return false;
    }
    if (!Parse(text, error)) {
        Log::Error("tryte codes " + path + ": " + Log::Escaped(error, 400));
        return false;
    }
    return true;
}

bool TryteCode::Parse(std::string_view text, std::string& error) {
    TryteCode read;
    read.codes.clear();
    bool hasText = false, hasLength = false;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        // Returns false so that a check can set the error and leave Parse in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (line.empty() || line[0] == '#') continue;
        // Matched before the line is split into words, so the hidden text keeps any spaces in it;
        // 12 is the length of the prefix with its trailing space.
        if (line.starts_with("hidden_text ")) {
            read.hiddenText = std::string(line.substr(12));
            hasText = true;
            continue;
        }
        const std::vector<std::string_view> w = SplitWords(line);
        if (w.size() == 2 && w[0] == "target_text_length") {
            if (!ToInt(w[1], read.targetTextLength)) return fail("the text length is not a number");
            hasLength = true;
            continue;
        }
        if (w.size() != 6) return fail("expected id, special id, name and three groups of three digits");
        TryteCodeObject t;
        // The id must equal the number of records read so far, which rejects gaps, duplicates and
        // reordered lines and guarantees that codes[i].id is i.
        if (!ToInt(w[0], t.id) || t.id != int32_t(read.codes.size()))
            return fail("expected tryte id " + std::to_string(read.codes.size()));
        if (!ToInt(w[1], t.specialId) || t.specialId < -1) return fail("the special id is not -1 or more");
        t.name = std::string(w[2]);
        for (int row = 0; row < TryteCodeObject::kGridSize; ++row) {
            const std::string_view digits = w[size_t(3 + row)];
            if (digits.size() != size_t(TryteCodeObject::kGridSize))
                return fail("grid row " + std::to_string(row) + " is not three digits");
            for (char c : digits) {
                if (c < '0' || c > '2')
                    return fail("grid digit '" + std::string(1, c) + "' is not 0, 1 or 2");
                t.codeGrid.push_back(c - '0');
            }
        }
        read.codes.push_back(std::move(t));
    }
    if (!hasText || !hasLength) {
        error = "the hidden_text or target_text_length line is missing";
        return false;
    }
    // One record per tryte: fewer means the file was cut short.
    if (read.codes.size() != size_t(TryteManager::kTotalTrytes)) {
        error = "the file holds " + std::to_string(read.codes.size()) + " trytes, " +
                std::to_string(TryteManager::kTotalTrytes) + " expected: it is cut short or incomplete";
        return false;
    }
    *this = std::move(read);
    return true;
}

std::string TryteCode::Serialise() const {
    std::string out = kHeader;
    out += "hidden_text " + hiddenText + "\n";
    out += "target_text_length " + std::to_string(targetTextLength) + "\n";
    for (const TryteCodeObject& t : codes) {
        // The name must be a single word: a space in it would give the line more than the six
        // words Parse accepts.
        out += std::to_string(t.id) + " " + std::to_string(t.specialId) + " " + t.name;
        for (size_t i = 0; i < t.codeGrid.size(); ++i) {
            // Starts a new group at indexes 0, 3 and 6, so the grid 0,1,2,2,1,0,0,0,1 is written
            // as " 012 210 001".
            if (i % TryteCodeObject::kGridSize == 0) out += " ";
            out += char('0' + t.codeGrid[i]);
        }
        out += "\n";
    }
    return out;
}
