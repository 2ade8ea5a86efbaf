// tavo-synth: writes the game's audio clips (scale notes, their low-pass variants, the flourish, the menu
// swell) as WAV.
#include "music/ClipSynth.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Writes each clip that ClipSynth names into the given folder as a 16-bit mono WAV file. main
// creates the folder, then passes the samples of one clip after another to WriteWav. A clip that
// fails is reported and the others are still tried, but the exit status becomes 1.
bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    std::vector<int16_t> pcm(samples.size());
    // Samples are clamped before scaling so that none overflows 16 bits: 1.5 becomes 32767, and
    // -1.0 becomes -32767.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, samples[i])) * 32767.0));
    // WAV numbers are little-endian; shifting out single bytes gives that order on any processor.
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
        // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and
        // 8 for the data header make 36. With 100 samples it is 236.
        u32(o, 36 + bytes);
        o.write("WAVEfmt ", 8);
        u32(o, 16);
        u16(o, 1); // PCM
        u16(o, 1); // mono
        u32(o, ClipSynth::kRate);
        u32(o, ClipSynth::kRate * 2);
        u16(o, 2);
        u16(o, 16);
        o.write("data", 4);
        u32(o, bytes);
        for (int16_t s : pcm) u16(o, uint16_t(s));
        // A stream keeps its error state, so this check also catches any earlier write that
        // failed.
        if (!o.flush()) return false;
    }
    std::error_code ec;
    // The stream is closed by now, and the clip gets its final name only once it is complete.
    std::filesystem::rename(temp, path, ec);
    return !ec;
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
    for (const std::string& name : ClipSynth::Names()) write(name, ClipSynth::Make(name));
    return ok ? 0 : 1;
}
