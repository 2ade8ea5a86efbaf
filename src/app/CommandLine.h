// The command line of the game: its options, their checks and the help text.
#pragma once
#include "flow/GameScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false, version = false, headless = false;
    int64_t frames = -1; // until quit
    std::string screenshot;
    int windowWidth = 540, windowHeight = 960;
    bool windowSizeGiven = false;
    // --fullscreen (true) or --windowed (false); otherwise the remembered state.
    std::optional<bool> fullScreen;
    bool mute = false;
    // Build every frame's draw list and log an error when a picture changed with nothing marked.
    bool checkMarks = false;
    std::string script;
    GameOptions game;

    // Reads argv; on a bad option or value, error says what is wrong and false is returned.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* HelpText();
};
