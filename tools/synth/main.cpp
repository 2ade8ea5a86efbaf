// tavo-synth: writes the game's audio clips (scale notes, their low-pass variants, the flourish, the menu
// swell) as WAV.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int RATE = 44100;
constexpr double TAU = 6.283185307179586;
const char* const NOTE_NAMES[] = {"C", "D", "E", "F", "G", "A", "B"};
constexpr int SCALE_STEPS[] = {0, 2, 4, 5, 7, 9, 11};

double Frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft struck tone: a few decaying harmonics, a short attack so the start does not click.
void AddTone(std::vector<double>& out, size_t start, double freq, double seconds, double gain,
             double brightness) {
    size_t n = size_t(seconds * RATE);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double attack = std::min(1.0, t / 0.006);
        double release = std::min(1.0, (seconds - t) / 0.05);
        double v = 0;
        for (int h = 1; h <= 4; ++h) {
            double amp = std::pow(brightness, h - 1) / h;
            v += amp * std::exp(-t * (2.5 + 1.5 * h)) * std::sin(TAU * freq * h * t);
        }
        out[start + i] += gain * attack * release * v;
    }
}

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, samples[i])) * 32767.0));
    auto u32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::ofstream& o, uint16_t v) {
        o.put(char(v & 0xFF));
        o.put(char(v >> 8));
    };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    std::string temp = path + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write("RIFF", 4);
        u32(o, 36 + bytes);
        o.write("WAVEfmt ", 8);
        u32(o, 16);
        u16(o, 1); // PCM
        u16(o, 1); // mono
        u32(o, RATE);
        u32(o, RATE * 2);
        u16(o, 2);
        u16(o, 16);
        o.write("data", 4);
        u32(o, bytes);
        for (int16_t s : pcm) u16(o, uint16_t(s));
        if (!o.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::vector<double> Note(int midi, double gain) {
    std::vector<double> out;
    AddTone(out, 0, Frequency(midi), 1.6, gain, 0.35);
    return out;
}

// Two passes of a one-pole low-pass filter (12 dB per octave above cutoffHz): the overtones fade, the
// pitch stays.
void LowPass(std::vector<double>& samples, double cutoffHz) {
    const double a = 1.0 - std::exp(-TAU * cutoffHz / RATE);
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
        AddTone(out, size_t(i * 0.07 * RATE), Frequency(notes[i]), 1.4, 0.16, 0.45 + 0.05 * i);
    return out;
}

// A quiet chord that swells in and out once, short enough that one has ended before the menu plays the
// next (every 6.5 s or more); raised-cosine fades so it neither starts nor stops with a click.
std::vector<double> MenuAmbience() {
    constexpr double LENGTH = 5.5, FADE_IN = 1.8, FADE_OUT = 2.4;
    const int chord[] = {48, 55, 64, 67};
    std::vector<double> out(size_t(LENGTH * RATE), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / RATE, v = 0;
        for (int k = 0; k < 4; ++k) {
            double f = Frequency(chord[k]);
            double shimmer = 0.8 + 0.2 * std::sin(TAU * t * (0.15 + 0.05 * k) + k);
            v += shimmer * (std::sin(TAU * f * t) + 0.2 * std::sin(TAU * 2 * f * t));
        }
        double in = t < FADE_IN ? 0.5 - 0.5 * std::cos(TAU * 0.5 * t / FADE_IN) : 1.0;
        double rest = LENGTH - t;
        double outFade = rest < FADE_OUT ? 0.5 - 0.5 * std::cos(TAU * 0.5 * rest / FADE_OUT) : 1.0;
        out[i] = 0.05 * v * in * outFade;
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavo-synth OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tavo-synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    auto write = [&](const std::string& name, const std::vector<double>& samples) {
        if (!WriteWav(dir + "/" + name + ".wav", samples)) {
            std::fprintf(stderr, "tavo-synth: cannot write %s/%s.wav\n", dir.c_str(), name.c_str());
            ok = false;
        }
    };
    for (int octave = 3; octave <= 4; ++octave)
        for (int step = 0; step < 7; ++step) {
            int midi = 12 * (octave + 1) + SCALE_STEPS[step];
            std::string name = NOTE_NAMES[step] + std::to_string(octave);
            write(name, Note(midi, 0.3));
            write(name + "_low", LowNote(midi, 0.3));
        }
    write("glamour", Glamour());
    write("_menu_amb", MenuAmbience());
    return ok ? 0 : 1;
}
