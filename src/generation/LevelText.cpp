// Writing and reading levels in their plain-text form.
#include "generation/LevelText.h"

#include "engine/FloatChars.h"
#include "engine/Log.h"

#include <charconv>
#include <sstream>

namespace LevelText {
namespace {
// Larger grids are refused before any allocation; no level of the game comes near this.
constexpr int kMaxSide = 64;
// Generated levels score well under 1000; anything beyond this is a corrupt file, not a hard level.
constexpr float kMaxDifficulty = 1e6f;

// The whole text has to be one number: "12x" stops at the x and fails, though out is already 12 by
// then. A value too large for int fails through ec. A minus sign is accepted, so callers check the
// range themselves.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "level WxH difficulty D.DD"; on failure says what is wrong with it.
bool ParseHeader(std::string_view line, BoardLayout& out, std::string& why) {
    constexpr std::string_view kLevel = "level ", kDifficulty = " difficulty ";
    if (line.substr(0, kLevel.size()) != kLevel) {
        why = "missing header (expected \"level WIDTHxHEIGHT difficulty D.DD\")";
        return false;
    }
    line.remove_prefix(kLevel.size());
    // For "level 3x4 difficulty 12.50" the text left here is "3x4 difficulty 12.50", so gap is 3,
    // size becomes "3x4" and diff "12.50".
    size_t gap = line.find(kDifficulty);
    if (gap == std::string_view::npos) {
        why = "header has no difficulty";
        return false;
    }
    std::string_view size = line.substr(0, gap), diff = line.substr(gap + kDifficulty.size());
    size_t x = size.find('x');
    int w = 0, h = 0;
    // The split is at the first x, so "3x4x5" leaves "4x5" for the height, which ParseInt refuses.
    // A missing number on either side is an empty string and fails too.
    if (x == std::string_view::npos || !ParseInt(size.substr(0, x), w) || !ParseInt(size.substr(x + 1), h)) {
        why = "bad size '" + std::string(size) + "' in header";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        why = "size " + std::string(size) + " out of range 1.." + std::to_string(kMaxSide);
        return false;
    }
    float d = 0;
    auto [end, ec] = FloatChars::FromChars(diff.data(), diff.data() + diff.size(), d);
    // The end check refuses trailing characters, as in "12.5abc", which from_chars would otherwise
    // read as 12.5.
    if (diff.empty() || ec != std::errc() || end != diff.data() + diff.size()) {
        why = "bad difficulty '" + std::string(diff) + "' in header";
        return false;
    }
    // from_chars reads "inf" and "nan" too.
    if (!(d >= 0 && d <= kMaxDifficulty)) {
        why = "difficulty '" + std::string(diff) + "' in header is not a number from 0 to 1000000";
        return false;
    }
    // This comes after every check, so a refused header leaves out as it was. ParseRow depends on
    // the size set here.
    out.Reset({w, h});
    out.difficulty = d;
    return true;
}

// A row of w cells has w characters and w - 1 spaces: width 4 takes 7 characters, with cell x at
// index 2x and the space before it at 2x - 1. The caller must make sure that row is below the
// level's height.
bool ParseRow(std::string_view line, BoardLayout& level, int row, std::string& why) {
    const int w = level.sizeX;
    if (int(line.size()) != 2 * w - 1) {
        why = "row " + std::to_string(row) + " is " + std::to_string(line.size()) + " characters long, " +
              std::to_string(2 * w - 1) + " expected for width " + std::to_string(w);
        return false;
    }
    for (int x = 0; x < w; ++x) {
        if (x > 0 && line[size_t(2 * x - 1)] != ' ') {
            why = "cells of row " + std::to_string(row) + " must be separated by single spaces";
            return false;
        }
        char c = line[size_t(2 * x)];
        // Cells go straight into the level, so a bad character leaves the earlier cells of the row
        // stored. ParseLevels drops the unfinished level in that case.
        if (!ParseCell(c, level.At(x, row))) {
            why = "unknown cell character '" + std::string(1, c) + "' in row " + std::to_string(row);
            return false;
        }
    }
    return true;
}
} // namespace

char CellChar(const BoardCell& cell) {
    switch (cell.type) {
    case CellType::Null:
        return '.';
    case CellType::TYPE1:
        return cell.isEnding ? 'A' : 'a';
    case CellType::TYPE2:
        return cell.isEnding ? 'B' : 'b';
    case CellType::TYPE3:
        return cell.isEnding ? 'C' : 'c';
    case CellType::MULTI:
        // The form has one character per cell and no mark for a MULTI ending, so only plain cells
        // with 2 to 9 pips get a digit.
        if (cell.isEnding || cell.maxNumCrossing < 2 || cell.maxNumCrossing > 9) return '?';
        return char('0' + cell.maxNumCrossing);
    }
    return '?';
}

// The reverse of CellChar. '?' is refused like any other unknown character, and out is left alone
// when the result is false.
bool ParseCell(char c, BoardCell& out) {
    switch (c) {
    case '.':
        out = BoardCell();
        return true;
    case 'a':
        out = BoardCell(CellType::TYPE1, false);
        return true;
    case 'b':
        out = BoardCell(CellType::TYPE2, false);
        return true;
    case 'c':
        out = BoardCell(CellType::TYPE3, false);
        return true;
    case 'A':
        out = BoardCell(CellType::TYPE1, true);
        return true;
    case 'B':
        out = BoardCell(CellType::TYPE2, true);
        return true;
    case 'C':
        out = BoardCell(CellType::TYPE3, true);
        return true;
    default:
        if (c >= '2' && c <= '9') {
            out = BoardCell(CellType::MULTI, false);
            // The digit is the pip count itself, so '7' gives 7 and CellChar turns it back into
            // '7'.
            out.maxNumCrossing = c - '0';
            return true;
        }
        return false;
    }
}

std::string FormatLevel(const BoardLayout& layout) {
    // A difficulty the reader would refuse is written as the nearest one it takes, so the text never
    // holds more than the buffer's digits nor a value that cannot be read back.
    float d = layout.difficulty;
    // The test is negated so that NaN, which fails every comparison, is caught as well.
    if (!(d >= 0 && d <= kMaxDifficulty)) {
        Log::Error("Level text: difficulty " + std::to_string(d) + " is outside 0 to 1000000; written as " +
                   (d > kMaxDifficulty ? "1000000" : "0"));
        // 2000000 becomes 1000000, while -3 and NaN both become 0.
        d = d > kMaxDifficulty ? kMaxDifficulty : 0;
    }
    // The longest text possible after the clamp is "1000000.00", 10 of the 32 characters.
    char diff[32];
    auto res = FloatChars::ToCharsFixed(diff, diff + sizeof diff, d, 2);
    // The length is taken from res.ptr rather than from a terminator. If the conversion fails,
    // "0.00" keeps the header readable.
    const std::string_view written =
        res.ec == std::errc() ? std::string_view(diff, size_t(res.ptr - diff)) : std::string_view("0.00");
    std::string out = "level " + std::to_string(layout.sizeX) + "x" + std::to_string(layout.sizeY) +
                      " difficulty " + std::string(written) + "\n";
    // At would reach outside the cells if their number did not match the size, so only the header
    // is written. Negative sides are tested separately because the product of two of them is
    // positive: -2 by -3 would match 6 cells.
    if (layout.sizeX < 0 || layout.sizeY < 0 || layout.layout.size() != size_t(layout.sizeX * layout.sizeY)) {
        Log::Error("Level text: layout has " + std::to_string(layout.layout.size()) + " cells for size " +
                   std::to_string(layout.sizeX) + "x" + std::to_string(layout.sizeY));
        return out;
    }
    // Collected over the whole grid so that a level with many such cells logs one error, not one
    // for each.
    bool unwritable = false;
    for (int y = 0; y < layout.sizeY; ++y) {
        for (int x = 0; x < layout.sizeX; ++x) {
            char c = CellChar(layout.At(x, y));
            unwritable |= c == '?';
            if (x > 0) out += ' ';
            out += c;
        }
        out += '\n';
    }
    if (unwritable) Log::Error("Level text: a cell has no text form and was written as '?'");
    return out;
}

std::string FormatLevels(const std::vector<BoardLayout>& layouts) {
    std::string out;
    // FormatLevel ends with a newline, so the one added here makes the blank line by which
    // ParseLevels tells levels apart.
    for (const auto& l : layouts) out += FormatLevel(l) + "\n";
    return out;
}

// Works line by line in two states: between levels it skips blanks and comments until a header
// comes, and inside a level it takes rows until a blank line or the end of the stream. A level
// reaches out only once its rows match the header's height.
bool ParseLevels(std::istream& in, std::vector<BoardLayout>& out, std::string& error) {
    error.clear();
    std::string line;
    int lineNo = 0, row = 0;
    bool inLevel = false;
    BoardLayout level;
    // lineNo is captured by reference, so the message names the line being read when fail is
    // called. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the '\n'. With CRLF line ends the '\r' left over would make each
        // row one character too long and keep a blank line from ending a level.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inLevel) {
            // Inside a level a line starting with '#' is not skipped; it is taken as a row and
            // refused.
            if (line.empty() || line[0] == '#') continue;
            std::string why;
            if (!ParseHeader(line, level, why)) return fail(why);
            inLevel = true;
            row = 0;
            continue;
        }
        if (line.empty()) {
            if (row < level.sizeY)
                return fail("size mismatch: level has " + std::to_string(row) + " rows, header says " +
                            std::to_string(level.sizeY));
            // level is moved from and then reused; the next header resets it before any row is
            // stored.
            out.push_back(std::move(level));
            inLevel = false;
            continue;
        }
        // Checked before ParseRow, which would otherwise write past the last row of the grid.
        if (row >= level.sizeY)
            return fail("size mismatch: more rows than the header's height " + std::to_string(level.sizeY));
        std::string why;
        if (!ParseRow(line, level, row, why)) return fail(why);
        ++row;
    }
    // The last level needs no blank line after it, so the output of a single FormatLevel can be
    // read back as it is.
    if (inLevel) {
        if (row < level.sizeY)
            return fail("size mismatch: level has " + std::to_string(row) + " rows, header says " +
                        std::to_string(level.sizeY) + " (unexpected end of input)");
        out.push_back(std::move(level));
    }
    return true;
}

bool ParseLevels(const std::string& text, std::vector<BoardLayout>& out, std::string& error) {
    std::istringstream in(text);
    return ParseLevels(in, out, error);
}
} // namespace LevelText
