// Every screen of the game by name, and their registration with the screen stack.
#pragma once
#include <array>
#include <string_view>

class ScreenStack;

// A new screen adds its name here and to kAll; its own files do the rest.
namespace Screen {
// The names the stack string, the logs and the scripts show.
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kAbout = "About";
inline constexpr std::string_view kDailySelect = "DailySelect";
inline constexpr std::string_view kSetSelect = "StageSelect";
inline constexpr std::string_view kLevelSelect = "LevelSelect";
// Level play.
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kPaletteSelect = "PaletteSelect";
inline constexpr std::string_view kDailyQuestion = "DailyQuestion";
inline constexpr std::string_view kLanguageSelect = "LanguageSelect";

inline constexpr std::array kAll = {kMenu,          kSettings,      kAbout,         kDailySelect,
                                    kSetSelect,     kLevelSelect,   kGame,          kPause,
                                    kPaletteSelect, kDailyQuestion, kLanguageSelect};

// Registers every screen and the first frame's stack: the menu, and the language choice on top of it on
// the very first run (the device language is adopted meanwhile, and the choice counts as made).
void RegisterAll(ScreenStack& stack);
} // namespace Screen
