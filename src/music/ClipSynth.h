// The game's sound clips, made by a small synthesiser: scale notes, their darker variants, the flourish and
// the menu swell. The desktop build writes them as WAV files at build time; the browser makes them at run
// time.
#pragma once
#include <string>
#include <vector>

namespace ClipSynth {
constexpr int kRate = 44100;
// Every clip's name: C3..B4, each also with "_low", then "glamour" and "_menu_amb".
std::vector<std::string> Names();
// The clip's mono samples at RATE, from -1 to 1; empty for a name that is not a clip.
std::vector<double> Make(const std::string& name);
} // namespace ClipSynth
