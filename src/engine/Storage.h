// Where player data lives: the user's data folder, or wherever --data-dir points.
#pragma once
#include <string>

namespace Storage {
// Set once at start by the app (the platform's per-user folder, or the --data-dir option).
void SetDataDir(const std::string& dir);
// The folder, with a trailing separator; the working folder until set.
const std::string& DataDir();
// DataDir() + name.
std::string PathOf(const std::string& name);
} // namespace Storage
