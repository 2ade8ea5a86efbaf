// The plain-text form of levels, shared by the campaign data, the levels tool and the golden files.
#pragma once
#include "board/BoardData.h"

#include <istream>
#include <string>
#include <vector>

// A level reads as a header line "level WIDTHxHEIGHT difficulty D.DD" followed by one line per row, top row
// first, cells separated by single spaces: '.' empty, 'a' 'b' 'c' a TYPE1/TYPE2/TYPE3 cell, 'A' 'B' 'C' an
// ending of that kind, '2'..'9' a MULTI cell with that many pips. A blank line ends a level.
namespace LevelText {
// The character of one cell, or '?' for a cell the form cannot hold (a MULTI ending, pips outside 2..9).
char CellChar(const BoardCell& cell);
// Parses one cell character; false for a character outside the form.
bool ParseCell(char c, BoardCell& out);

// The level in text form, header and rows, each line ending in '\n' (no blank line after it).
// Cells the form cannot hold are written as '?' with an error line, so the output never parses silently.
std::string FormatLevel(const BoardLayout& layout);
// Several levels, each followed by a blank line.
std::string FormatLevels(const std::vector<BoardLayout>& layouts);

// Reads every level up to the end of the stream and appends them to out. Lines starting with '#' outside
// a level are comments. On bad content, stops, leaves the levels read so far in out, sets error to
// "line N: what is wrong" and returns false.
bool ParseLevels(std::istream& in, std::vector<BoardLayout>& out, std::string& error);
bool ParseLevels(const std::string& text, std::vector<BoardLayout>& out, std::string& error);
} // namespace LevelText

using LevelText::FormatLevel;
using LevelText::ParseLevels;
