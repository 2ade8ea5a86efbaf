// Where player data lives (the user's data folder, or wherever --data-dir points), and safe file writes.
#pragma once
#include <string>

namespace Storage {
// Set once at start by the app (the platform's per-user folder, or the --data-dir option).
void SetDataDir(const std::string& dir);
// The folder, with a trailing separator; the working folder until set.
const std::string& DataDir();
// DataDir() + name.
std::string PathOf(const std::string& name);

bool FileExists(const std::string& path);
// Reads the whole file; false with the reason in error (a missing file gives "missing").
bool ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes);
// Replaces the file in one step: a temporary file beside it is written, flushed to disk and renamed
// over the old one, so a crash or a full disk leaves the previous file whole. Logs a failure.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
// Removes the file; true when it is gone afterwards. Logs a failure.
bool DeleteFile(const std::string& path);
// Moves a file that could not be read out of the way (path + ".bad", or ".bad2"... when taken) so that
// nothing overwrites it; returns the new path, or "" when it could not be moved. Logs either way.
std::string KeepAside(const std::string& path);
} // namespace Storage
