// Shell runs of built programs for command-line tests.
#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

CommandResult RunCommand(const std::string& command) {
    static int runs = 0;
    // Tests run in parallel processes: each keeps its own stderr files.
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("tavo-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".err");
    CommandResult r;
    // The game tells the leak checker of the system libraries' caches itself (app/LeakSuppressions).
    FILE* pipe = popen((command + " 2>" + errFile.string()).c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::filesystem::remove(errFile);
    return r;
}

std::string BuiltProgram(const std::string& name) {
    return std::string(TAVO_BIN_DIR) + "/" + name;
}
