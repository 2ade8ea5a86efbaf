// The levels tool's sub-commands register themselves here; main dispatches on the first argument.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* usage, CommandFn fn);
};

struct CommandInfo {
    std::string name, usage;
    CommandFn fn;
};
std::vector<CommandInfo>& Commands();

// A whole number of 0 or more written in decimal digits only ("12", not "-1", "1e3" or "abc").
bool ParseCount(const std::string& text, uint64_t& out);

// Search decisions a solve may take before it gives up and calls the level undecided: far beyond any
// board the game makes (the campaign's hardest needs a few hundred, the daily sets' a few ten thousand).
constexpr uint64_t kDefaultSolveBudget = 5000000;
