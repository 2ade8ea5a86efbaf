// What a second copy of the game tells the player before it stops: another one uses the data folder.
#pragma once
#include <string>

namespace AlreadyRunning {
// The language of the message: the one asked for on the command line, else the one the player chose on
// an earlier run, else English. The preferences are only read, never written: the other copy owns them.
std::string Language(const std::string& asked);
// Logs the message and, for a player with a window, shows it in a message box in that language.
void Tell(const std::string& language, bool withWindow);
} // namespace AlreadyRunning
