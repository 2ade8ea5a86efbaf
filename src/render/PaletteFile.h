// Reads the shipped palette list from its plain-text file, with line-numbered errors.
#pragma once
#include "render/Palette.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace PaletteFile {
// The shipped file is a few kilobytes; anything larger is refused unread.
constexpr size_t kMaxFileBytes = size_t(1) << 20;
// "palettes.txt" in the game's data folder.
std::string DefaultPath();
// The palettes of the file in order; the built-in fallback alone when the file is missing, is not a
// regular file, is larger than MAX_FILE_BYTES or yields no complete palette. Bad lines are logged with their
// line number and skipped.
std::vector<Palette> Load(const std::string& path);
// The same for text already in memory; `source` names it in log lines.
std::vector<Palette> Parse(std::string_view text, std::string_view source);
} // namespace PaletteFile
