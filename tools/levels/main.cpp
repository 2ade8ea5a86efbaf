// tavo-levels: generate, print, solve and validate levels with the game's own library.
#include "Commands.h"

#include <charconv>
#include <cstdio>

// Holds the command table and hands the arguments after the command name to the matching entry.
// Registrars in other source files fill the table before main starts; as a function-local static
// it is built on first use, so the order in which those files are initialised does not matter. A
// command's return value becomes the exit code.
std::vector<CommandInfo>& Commands() {
    static std::vector<CommandInfo> commands;
    return commands;
}

CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
    Commands().push_back({name, usage, fn});
}

// The digit test refuses signs, spaces and empty text; from_chars then refuses values too large
// for 64 bits.
bool ParseCount(const std::string& text, uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

static void Usage(FILE* out) {
    std::fprintf(out, "usage: tavo-levels COMMAND [options]\n\ncommands:\n");
    for (const auto& c : Commands()) std::fprintf(out, "  %s\n", c.usage.c_str());
}

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : Commands())
        if (c.name == argv[1]) return c.fn(args);
    std::fprintf(stderr, "tavo-levels: unknown command '%s'\n", argv[1]);
    Usage(stderr);
    return 2;
}
