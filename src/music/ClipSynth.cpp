// The sound clips' synthesiser: struck tones with decaying harmonics, a low-pass filter, chords.
#include "music/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ClipSynth {
namespace {
const char* const kNoteNames[] = {"C", "D", "E", "F", "G", "A", "B"};
constexpr int kScaleSteps[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kLowestOctave = 3, kHighestOctave = 4;
constexpr double kTau = 6.283185307179586;

double Frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft struck tone: a few decaying harmonics, a short attack so the start does not click.
void AddTone(std::vector<double>& out, size_t start, double freq, double seconds, double gain,
             double brightness) {
    size_t n = size_t(seconds * kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double attack = std::min(1.0, t / 0.006);
        double release = std::min(1.0, (seconds - t) / 0.05);
        double v = 0;
        for (int h = 1; h <= 4; ++h) {
            double amp = std::pow(brightness, h - 1) / h;
            v += amp * std::exp(-t * (2.5 + 1.5 * h)) * std::sin(kTau * freq * h * t);
        }
        out[start + i] += gain * attack * release * v;
    }
}

std::vector<double> Note(int midi, double gain) {
    std::vector<double> out;
    AddTone(out, 0, Frequency(midi), 1.6, gain, 0.35);
    return out;
}

// Two passes of a one-pole low-pass filter (12 dB per octave above cutoffHz): the overtones fade, the
// pitch stays.
void LowPass(std::vector<double>& samples, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTau * cutoffHz / kRate);
    for (int pass = 0; pass < 2; ++pass) {
        double y = 0;
        for (double& s : samples) {
            y += a * (s - y);
            s = y;
        }
    }
}

// The same note darker: brighter overtones to begin with so the filter has something to take away,
// filtered just above the fundamental and raised back to about the loudness of the plain note.
std::vector<double> LowNote(int midi, double gain) {
    std::vector<double> out;
    AddTone(out, 0, Frequency(midi), 1.6, gain * 1.6, 0.35);
    LowPass(out, Frequency(midi) * 1.2);
    return out;
}

// A rising arpeggio over two octaves of the major chord, each note a little brighter.
std::vector<double> Glamour() {
    std::vector<double> out;
    const int notes[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i)
        AddTone(out, size_t(i * 0.07 * kRate), Frequency(notes[i]), 1.4, 0.16, 0.45 + 0.05 * i);
    return out;
}

// A quiet chord that swells in and out once, short enough that one has ended before the menu plays the
// next (every 6.5 s or more); raised-cosine fades so it neither starts nor stops with a click.
std::vector<double> MenuAmbience() {
    constexpr double kLength = 5.5, kFadeIn = 1.8, kFadeOut = 2.4;
    const int chord[] = {48, 55, 64, 67};
    std::vector<double> out(size_t(kLength * kRate), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate, v = 0;
        for (int k = 0; k < 4; ++k) {
            double f = Frequency(chord[k]);
            double shimmer = 0.8 + 0.2 * std::sin(kTau * t * (0.15 + 0.05 * k) + k);
            v += shimmer * (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2 * f * t));
        }
        double in = t < kFadeIn ? 0.5 - 0.5 * std::cos(kTau * 0.5 * t / kFadeIn) : 1.0;
        double rest = kLength - t;
        double outFade = rest < kFadeOut ? 0.5 - 0.5 * std::cos(kTau * 0.5 * rest / kFadeOut) : 1.0;
        out[i] = 0.05 * v * in * outFade;
    }
    return out;
}
} // namespace

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int octave = kLowestOctave; octave <= kHighestOctave; ++octave)
        for (const char* note : kNoteNames) {
            out.push_back(note + std::to_string(octave));
            out.push_back(note + std::to_string(octave) + "_low");
        }
    out.push_back("glamour");
    out.push_back("_menu_amb");
    return out;
}

std::vector<double> Make(const std::string& name) {
    if (name == "glamour") return Glamour();
    if (name == "_menu_amb") return MenuAmbience();
    const bool low = name.size() == 6 && name.compare(2, 4, "_low") == 0;
    if (name.size() != 2 && !low) return {};
    const int octave = name[1] - '0';
    if (octave < kLowestOctave || octave > kHighestOctave) return {};
    for (int step = 0; step < 7; ++step)
        if (name[0] == kNoteNames[step][0]) {
            const int midi = 12 * (octave + 1) + kScaleSteps[step];
            return low ? LowNote(midi, 0.3) : Note(midi, 0.3);
        }
    return {};
}
} // namespace ClipSynth
