// The synthesised clips as a player hears them: the menu swell's length and fades, the low notes' pitch.
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;

struct Clips : ::testing::Test {
    static inline std::string dir;
    static void SetUpTestSuite() {
        dir = std::string(TAVO_BIN_DIR) + "/synth-test-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        CommandResult r = RunCommand(BuiltProgram("tavo-synth") + " " + dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // The 16-bit mono samples of a clip, as floats from -1 to 1.
    static std::vector<double> Read(const std::string& name) {
        std::ifstream in(dir + "/" + name + ".wav", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<double> out;
        for (size_t i = 44; i + 1 < bytes.size(); i += 2)
            out.push_back(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8)) /
                          32768.0);
        return out;
    }
    // Root mean square of the samples in [from, from + seconds).
    static double Rms(const std::vector<double>& s, double from, double seconds) {
        size_t a = size_t(from * kRate), b = std::min(s.size(), size_t((from + seconds) * kRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += s[i] * s[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
    // Amplitude of the frequency hz in the first 0.3 s (one bin of a Fourier sum).
    static double Amplitude(const std::vector<double>& s, double hz) {
        double re = 0, im = 0;
        const size_t n = std::min(s.size(), size_t(0.3 * kRate));
        for (size_t i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * hz * double(i) / kRate;
            re += s[i] * std::cos(a);
            im += s[i] * std::sin(a);
        }
        return 2 * std::sqrt(re * re + im * im) / double(n);
    }
    // Energy of the overtones 2 to 4 against the fundamental's: the brighter the timbre, the higher.
    static double Overtones(const std::vector<double>& s, double hz) {
        double over = 0;
        for (int h = 2; h <= 4; ++h) over += std::pow(Amplitude(s, hz * h), 2);
        return over / std::pow(Amplitude(s, hz), 2);
    }
};

TEST_F(Clips, TheMenuAmbienceIsOneShortSwellWithSoftEnds) {
    const std::vector<double> amb = Read("_menu_amb");
    const double seconds = double(amb.size()) / kRate;
    // The menu plays it every 6.5 to 10 s: one must be over before the next begins.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 6.5);
    double loudest = 0;
    for (double t = 0; t + 0.1 <= seconds; t += 0.1) loudest = std::max(loudest, Rms(amb, t, 0.1));
    ASSERT_GT(loudest, 0.01);
    EXPECT_LT(Rms(amb, 0, 0.05), 0.02 * loudest) << "fades in";
    EXPECT_LT(Rms(amb, seconds - 0.05, 0.05), 0.02 * loudest) << "fades out";
    // No step in loudness anywhere: each tenth of a second stays near the one before.
    for (double t = 0.1; t + 0.1 <= seconds; t += 0.1)
        EXPECT_LT(std::fabs(Rms(amb, t, 0.1) - Rms(amb, t - 0.1, 0.1)), 0.25 * loudest) << "at " << t;
}

TEST_F(Clips, LowNotesAreDarkerAtTheSamePitch) {
    const std::pair<const char*, double> notes[] = {
        {"C3", 130.81}, {"G3", 196.00}, {"E4", 329.63}, {"B4", 493.88}};
    for (const auto& [note, hz] : notes) {
        SCOPED_TRACE(note);
        const std::vector<double> plain = Read(note), low = Read(std::string(note) + "_low");
        ASSERT_GT(plain.size(), size_t(kRate / 2));
        ASSERT_GT(low.size(), size_t(kRate / 2));
        // The note itself sounds, not the octave below it.
        EXPECT_GT(Amplitude(low, hz), 4 * Amplitude(low, hz / 2));
        EXPECT_LT(Overtones(low, hz), 0.5 * Overtones(plain, hz));
        // About as loud, so a low note is not mistaken for a missing one.
        EXPECT_GT(Rms(low, 0, 0.5), 0.5 * Rms(plain, 0, 0.5));
    }
}
} // namespace
