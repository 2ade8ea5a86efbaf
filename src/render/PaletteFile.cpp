// Palette file parsing: "palette <term>" blocks of "unlock <n>", "<slot> RRGGBB[AA]" and "tile RRGGBB[AA]"
// lines.
#include "render/PaletteFile.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/TextLines.h"

#include <array>
#include <charconv>

namespace {
// Reads palette text in one pass, collecting the current block in a Pending. A "palette" line
// closes the block before it and opens the next, other lines fill it in, and Close passes it on if
// all ten slots were set. Bad lines are logged and skipped, and an empty result is replaced by the
// fallback, so callers get at least one palette. The names here must stay in the order of
// Palette's slot constants, because SlotIndex's result indexes the colour array directly.
constexpr std::array<std::string_view, Palette::kNumCol> kSlotNames = {
    "pos", "neg", "type1", "type1_alt", "type2", "type2_alt", "type3", "type3_alt", "multi", "bg"};

int SlotIndex(std::string_view name) {
    for (size_t i = 0; i < kSlotNames.size(); ++i)
        if (kSlotNames[i] == name) return int(i);
    return -1;
}

bool ParseHexColour(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    // Eight hex digits just fit 32 bits, so overflow cannot occur. Parsing stops at the first
    // character that is not a hex digit, hence the check that the end was reached: "12G456" stops
    // after two.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (s.size() == 6) {
        out = Color::FromHex(v);
    } else {
        // The last two digits are the alpha: FF000080 splits into FF0000 and 128/255, about 0.5.
        out = Color::FromHex(v >> 8, float(v & 0xFF) / 255.0f);
    }
    return true;
}

// The block being read. The set flags record which slots a line has filled, since a default colour
// cannot show that, and line is the block's header line, used in messages.
struct Pending {
    Palette palette;
    std::array<bool, Palette::kNumCol> set{};
    bool hasUnlock = false;
    int line = 0;
    bool open = false;
};

std::string Where(std::string_view source, int line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

void Close(Pending& p, std::string_view source, std::vector<Palette>& out) {
    // With nothing open this does nothing, so it can be called before the first block and at the
    // end of the text.
    if (!p.open) return;
    p.open = false;
    std::string missing;
    for (size_t i = 0; i < p.set.size(); ++i)
        if (!p.set[i]) missing += (missing.empty() ? "" : ", ") + std::string(kSlotNames[i]);
    if (!missing.empty()) {
        Log::Error(Where(source, p.line) + "palette '" + Log::Escaped(p.palette.name) + "' lacks " + missing +
                   "; skipped.");
        return;
    }
    // A missing count does not reject the palette, as toUnlock starts at 1; a missing slot does.
    if (!p.hasUnlock)
        Log::Warning(Where(source, p.line) + "palette '" + Log::Escaped(p.palette.name) +
                     "' has no unlock count; 1 used.");
    out.push_back(p.palette);
}
} // namespace

std::string PaletteFile::DefaultPath() {
    return GameData::PathOf("palettes.txt");
}

std::vector<Palette> PaletteFile::Parse(std::string_view text, std::string_view source) {
    std::vector<Palette> out;
    Pending p;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNo = lines.Number();
        auto words = SplitWords(line);
        // Comments take whole lines: "unlock 3 # note" splits into four words and is refused by
        // the word count below.
        if (words.empty() || words[0][0] == '#') continue;
        if (words[0] == "palette") {
            // Closing comes before the header is checked, so a malformed header still ends the
            // previous block, and the lines after it are reported as outside a block until a valid
            // header.
            Close(p, source, out);
            if (words.size() != 2) {
                Log::Error(Where(source, lineNo) + "expected 'palette <name term>'.");
                continue;
            }
            p = Pending{};
            p.palette.name = std::string(words[1]);
            p.line = lineNo;
            p.open = true;
            continue;
        }
        if (!p.open) {
            Log::Error(Where(source, lineNo) + "'" + Log::Escaped(words[0]) + "' outside a palette block.");
            continue;
        }
        if (words.size() != 2) {
            Log::Error(Where(source, lineNo) + "expected '<key> <value>'.");
            continue;
        }
        if (words[0] == "unlock") {
            int v = 0;
            auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), v);
            // Signed parsing accepts a minus, so negatives are refused separately; the end check
            // refuses "3x". After a bad count the earlier or default value stands.
            if (ec != std::errc() || end != words[1].data() + words[1].size() || v < 0) {
                Log::Error(Where(source, lineNo) + "bad unlock count '" + Log::Escaped(words[1]) + "'.");
                continue;
            }
            p.palette.toUnlock = v;
            p.hasUnlock = true;
            continue;
        }
        int slot = SlotIndex(words[0]);
        // "tile" is not a slot name, so it passes with slot -1, which marks it further down.
        if (slot < 0 && words[0] != "tile") {
            Log::Error(Where(source, lineNo) + "unknown slot '" + Log::Escaped(words[0]) + "'.");
            continue;
        }
        Color c;
        if (!ParseHexColour(words[1], c)) {
            Log::Error(Where(source, lineNo) + "bad colour '" + Log::Escaped(words[1]) +
                       "' (RRGGBB or RRGGBBAA).");
            continue;
        }
        if (slot < 0) {
            p.palette.tile = c;
            continue;
        }
        p.palette.palette[size_t(slot)] = c;
        // Marked only once the colour has parsed, so a slot with nothing but bad values still
        // counts as missing in Close. If a slot is repeated, the last valid line wins.
        p.set[size_t(slot)] = true;
    }
    // No "palette" line follows the last block, so it is closed here.
    Close(p, source, out);
    if (out.empty()) {
        Log::Error(std::string(source) + ": no usable palette; the built-in palette is used.");
        out.push_back(Palette::Fallback());
    }
    return out;
}

std::vector<Palette> PaletteFile::Load(const std::string& path) {
    std::string text, error;
    if (!Storage::ReadFile(path, text, error, kMaxFileBytes)) {
        // An absent file is only a warning, while other read failures are errors; both give the
        // fallback.
        if (error == "missing")
            Log::Warning("Palette file " + path + " not found; the built-in palette is used.");
        else
            Log::Error("Palette file " + path + " could not be read (" + error +
                       "); the built-in palette is used.");
        return {Palette::Fallback()};
    }
    return Parse(text, path);
}
