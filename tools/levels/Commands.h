// The levels tool's sub-commands register themselves here; main dispatches on the first argument.
#pragma once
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
