// Drawing a theme's generator settings and generating one of its levels.
#include "generation/GenTheme.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "generation/Generation.h"

#include <algorithm>

// Turns a theme's ranges and a seed into concrete settings and asks the generator for a level. The
// shorter GenerateBoard overloads forward to the longest one, which calls InitGenVariables before
// each try, so size, lengths and random state are drawn anew for that try's seed. The settings are
// written into the Generation passed in, or the singleton, and stay there after the call.
std::shared_ptr<BoardLayout> GenTheme::GenerateBoard(int seed) const {
    return GenerateBoard(seed, *Generation::Instance());
}

std::shared_ptr<BoardLayout> GenTheme::GenerateBoard(int seed, Generation& gen) const {
    bool success = false;
    return GenerateBoard(seed, gen, success);
}

std::shared_ptr<BoardLayout> GenTheme::GenerateBoard(int seed, Generation& gen, bool& success) const {
    std::shared_ptr<BoardLayout> level;
    success = false;
    int s = seed;
    for (int attempt = 0; attempt < MaxGenerationAttempts; ++attempt) {
        InitGenVariables(s, gen);
        level = gen.GenerateGameBoard(success);
        if (success) break;
        s += 1;
    }
    if (!success) Log::Warning("ThemeGen Fail: " + std::to_string(seed));
    return level;
}

void GenTheme::InitGenVariables(int seed) const {
    InitGenVariables(seed, *Generation::Instance());
}

void GenTheme::InitGenVariables(int seed, Generation& gen) const {
    Random::InitState(seed);
    gen._Seed = seed;
    const IntVector2 size = GetSize();
    gen.sizex = size.x;
    gen.sizey = size.y;
    // Bigger boards may cross more cells: with multi_max 2 and a smallest size of 3 by 3, a 4 by 5
    // board gets 2 + 1 + 2 = 5.
    gen.maxMulti = multi_max >= 0 ? multi_max + (size.x - size_min.x) + (size.y - size_min.y) : multi_max;
    gen.maxNumCrossing = multi_crossing_max;
    const int base = Random::Range(tavo_length_min, tavo_length_max);

    // A theme needs at least one path to hand lengths to; more than three kinds do not exist.
    const int kinds = std::clamp(tavo_type_num, 1, 3);
    if (kinds != tavo_type_num)
        Log::Warning("Theme with " + std::to_string(tavo_type_num) + " path kinds uses " +
                     std::to_string(kinds));
    const int colExtra = int(tavo_size_multi * float(size.y) + float(tavo_size_increase));
    const int rowExtra = int(tavo_size_multi * float(size.x) + float(tavo_size_increase));
    // Base 8, smallest size 3 by 3, size 4 by 5, factor 1, increase 0: 8 + 1 * 5 + 2 * 4 = 21,
    // shared by two kinds as 11 and 10. The variance withheld here is handed out at random below.
    int total = base + (size.x - size_min.x) * colExtra + (size.y - size_min.y) * rowExtra -
                tavo_length_variance * kinds;

    int lengths[3] = {0, 0, 0};
    while (total >= 1)
        for (int i = 0; i < kinds && total >= 1; ++i, --total) ++lengths[i];
    for (int i = 0; i < tavo_length_variance * kinds; ++i) ++lengths[Random::Range(0, kinds)];
    for (int i = 0; i < kinds; ++i) lengths[i] = std::max(lengths[i], 3);
    // Sorts in descending order, so the longest path is laid first and the zeros of unused kinds
    // end up last.
    std::sort(std::begin(lengths), std::end(lengths),
              [](int a, int b) { return CompareIntGreater(a, b) < 0; });
    gen.tavo1Length = lengths[0];
    gen.tavo2Length = lengths[1];
    gen.tavo3Length = lengths[2];
}

IntVector2 GenTheme::GetSize() const {
    const int w = Random::Range(size_min.x, size_max.x + 1);
    const int h = Random::Range(size_min.y, size_max.y + 1);
    return IntVector2(w, h);
}

int GenTheme::GetTotalTavoLength() const {
    return Random::Range(tavo_length_min, tavo_length_max);
}
