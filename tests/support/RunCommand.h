// Runs a built tool or the game as a shell command and collects its exit code and output.
#pragma once
#include <string>

struct CommandResult {
    int exitCode = -1; // -1 when the command could not be run or did not exit normally
    std::string out, err;
};

// Runs `command` through the shell; standard error is kept apart in `err`.
CommandResult RunCommand(const std::string& command);
// The path of a program built next to the tests (TAVO_BIN_DIR/name).
std::string BuiltProgram(const std::string& name);
