// Drawing a theme's generator settings and generating one of its levels.
#include "generation/GenTheme.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "generation/Generation.h"

#include <algorithm>

// Convenience form for callers that don't need to know whether the level finished; the flag is
// dropped, so a failed layout can then be told only by its difficulty of 0.
std::shared_ptr<BoardLayout> GenTheme::GenerateBoard(int seed, Generation& gen) const {
    bool success = false;
    return GenerateBoard(seed, gen, success);
}

// Two levels of retry are nested here. The generator itself walks up to 25 consecutive seeds, and
// each try here starts it one seed further on with settings redrawn from that seed. From seed 100
// the first try covers 100 to 124 with the settings of 100, the second 101 to 125 with the
// settings of 101.
std::shared_ptr<BoardLayout> GenTheme::GenerateBoard(int seed, Generation& gen, bool& success) const {
    std::shared_ptr<BoardLayout> level;
    success = false;
    int s = seed;
    for (int attempt = 0; attempt < kMaxGenerationAttempts; ++attempt) {
        InitGenVariables(s, gen);
        level = gen.GenerateGameBoard(success);
        if (success) break;
        s += 1;
    }
    if (!success) Log::Warning("ThemeGen Fail: " + std::to_string(seed));
    return level;
}

// The order of the random draws (width, height, base length, then the variance units) is part of
// the result: adding or moving one changes the levels of existing seeds.
void GenTheme::InitGenVariables(int seed, Generation& gen) const {
    Random::InitState(seed);
    gen.seed = seed;
    const IntVector2 size = GetSize();
    gen.sizex = size.x;
    gen.sizey = size.y;
    // Each column or row above the smallest size allows one more multi-crossing cell: multiMax 1
    // on a 4x5 board with a 3x3 minimum gives 1 + 1 + 2 = 4. A negative value passes through as no
    // limit.
    gen.maxMulti = multiMax >= 0 ? multiMax + (size.x - sizeMin.x) + (size.y - sizeMin.y) : multiMax;
    gen.maxNumCrossing = multiCrossingMax;
    const int base = Random::Range(tavoLengthMin, tavoLengthMax);

    // A theme needs at least one path to hand lengths to; more than three kinds do not exist.
    const int kinds = std::clamp(tavoTypeNum, 1, 3);
    if (kinds != tavoTypeNum)
        Log::Warning("Theme with " + std::to_string(tavoTypeNum) + " path kinds uses " +
                     std::to_string(kinds));
    // An extra column is worth its height in path length, an extra row its width. With the default
    // multiplier and increase, a 3x3 minimum and base 8, a 4x5 board totals 8 + 1 * 5 + 2 * 4 =
    // 21.
    const int colExtra = int(tavoSizeMulti * float(size.y) + float(tavoSizeIncrease));
    const int rowExtra = int(tavoSizeMulti * float(size.x) + float(tavoSizeIncrease));
    int total =
        base + (size.x - sizeMin.x) * colExtra + (size.y - sizeMin.y) * rowExtra - tavoLengthVariance * kinds;

    int lengths[3] = {0, 0, 0};
    // Dealt out in turn, so 21 over two kinds becomes 11 and 10. A total below 1 deals nothing.
    while (total >= 1)
        for (int i = 0; i < kinds && total >= 1; ++i, --total) ++lengths[i];
    // Returns the units held back from the total above, each to a randomly picked kind, which
    // makes the lengths uneven.
    for (int i = 0; i < tavoLengthVariance * kinds; ++i) ++lengths[Random::Range(0, kinds)];
    // Raises each used kind to at least 3 steps, so the sum may exceed the total. Unused kinds
    // keep 0, which the generator skips.
    for (int i = 0; i < kinds; ++i) lengths[i] = std::max(lengths[i], 3);
    // Longest first: the generator lays the paths in this order, so the longest gets the emptiest
    // grid, and the zeros of unused kinds end up last.
    std::sort(std::begin(lengths), std::end(lengths),
              [](int a, int b) { return CompareIntGreater(a, b) < 0; });
    gen.tavo1Length = lengths[0];
    gen.tavo2Length = lengths[1];
    gen.tavo3Length = lengths[2];
}

IntVector2 GenTheme::GetSize() const {
    const int w = Random::Range(sizeMin.x, sizeMax.x + 1);
    const int h = Random::Range(sizeMin.y, sizeMax.y + 1);
    return IntVector2(w, h);
}

// Makes a fresh draw, so it need not match the base length used by InitGenVariables, and it
// advances the shared random sequence.
int GenTheme::GetTotalTavoLength() const {
    return Random::Range(tavoLengthMin, tavoLengthMax);
}
