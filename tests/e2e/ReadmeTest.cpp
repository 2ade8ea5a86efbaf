// Every command the README shows, run as a new user would type it after the two set-up commands (with the
// build folder, home folder and window swapped for this test's own).
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const std::string kSource = TAVO_TEST_DIR "/..";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The lines of the README's shell blocks, without their comments.
std::vector<std::string> ShownCommands() {
    std::ifstream in(kSource + "/README.md");
    std::vector<std::string> out;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock && line == "```sh";
            continue;
        }
        if (!inBlock) continue;
        line = line.substr(0, line.find("  #"));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}
} // namespace

TEST(Readme, EveryCommandItShowsWorks) {
    const fs::path dir = fs::temp_directory_path() / ("tavo-readme-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    const std::vector<std::string> commands = ShownCommands();
    ASSERT_GT(commands.size(), 10u);
    int run = 0;
    for (const std::string& shown : commands) {
        // The set-up commands themselves, and the optimised benchmark build, are not run here.
        if (shown.rfind("scripts/", 0) == 0 || shown.find("build-bench") != std::string::npos) continue;
        // Rebuilding the campaign solves every level: minutes in the sanitizer build.
        if (shown.find("build-campaign") != std::string::npos) continue;
        std::string cmd = " " + shown;
        cmd = ReplaceAll(cmd, " build/", " " TAVO_BIN_DIR "/");
        cmd = ReplaceAll(cmd, " --install build ", " --install " TAVO_BIN_DIR " ");
        cmd = ReplaceAll(cmd, " docs/", " " + kSource + "/docs/");
        cmd = ReplaceAll(cmd, " data/", " " + kSource + "/data/");
        cmd = ReplaceAll(cmd, "~/", (dir / "home").string() + "/");
        const bool game = cmd.find("/tavo ") != std::string::npos &&
                          cmd.find("--help") == std::string::npos &&
                          cmd.find("--version") == std::string::npos;
        if (game) {
            // The player's folder of this test, and windows that close by themselves.
            cmd += " --data-dir " + (dir / "home" / ".local" / "share" / "tavo").string();
            if (cmd.find("--frames") == std::string::npos && cmd.find("--script") == std::string::npos)
                cmd += " --frames 30";
        }
        CommandResult r = RunCommand("cd " + dir.string() +
                                     " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy" + cmd + " >/dev/null");
        // A check that finds problems in what it checks has worked: it exits with 1 and lists them. A usage
        // error (2) or a crash has not.
        const bool check = shown.find(" validate ") != std::string::npos;
        if (check)
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << shown << "\nran as:" << cmd << "\n" << r.err;
        else
            EXPECT_EQ(r.exitCode, 0) << shown << "\nran as:" << cmd << "\n" << r.err;
        ++run;
    }
    EXPECT_GT(run, 10);
    fs::remove_all(dir);
}
