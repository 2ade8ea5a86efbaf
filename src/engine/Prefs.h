// The key-value preference store: int and string values with defaults, kept as a text file in the data
// folder.
#pragma once
#include "engine/Storage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Prefs {
// The store's file name inside the data folder.
constexpr const char* kFileName = "prefs.txt";

// A key that is missing, or holds the other kind of value, reads as the default.
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
bool HasKey(std::string_view key);
// Each change is written to the file at once (atomically); a failed write is logged once, the value stays
// in memory, and WriteFault says why until a write works again.
void SetInt(std::string_view key, int32_t value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
// Why the last write of the file failed; None while writes work, or before any was tried.
Storage::WriteFault WriteFault();
// Writes the file again when the last write failed (its owner retries now and then, so the file catches up
// once the disk allows); nothing otherwise.
void RetryFailedWrite();
// Forgets what was read, so the next access reads the file again. The store also rereads by itself
// when the data folder changes.
void Reload();
} // namespace Prefs
