// Where the player's data lives when no folder is given on the command line: the per-user folder.
#pragma once
#include <optional>
#include <string>

namespace UserDataFolder {
// The platform's per-user folder for the game, made if need be, with a trailing separator. Where the
// environment names no home (HOME and XDG_DATA_HOME unset), the account's home folder from the password
// database stands in. "" when there is no folder to be had: the game then plays without saving. Logs
// what it fell back on.
std::string Find();
// The same with the account's home given (nullopt: the account has none).
std::string Find(const std::optional<std::string>& accountHome);
// The home folder of the user running the game, from the password database.
std::optional<std::string> AccountHome();
} // namespace UserDataFolder
