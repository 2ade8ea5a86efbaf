// A generation theme: the ranges from which the generator's settings for one daily set are drawn.
#pragma once
#include "board/BoardData.h"
#include "core/IntVector2.h"

#include <memory>

class Generation;

struct GenTheme {
    static constexpr int kMaxGenerationAttempts = 6;

    IntVector2 sizeMin{3, 3};
    IntVector2 sizeMax{4, 8}; // inclusive
    int tavoTypeNum = 2;
    // Base total path length, drawn from [min, max).
    int tavoLengthMin = 8;
    int tavoLengthMax = 8;
    // Length units per path handed out at random instead of evenly.
    int tavoLengthVariance = 0;
    float tavoSizeMulti = 1.0f;
    int tavoSizeIncrease = 0;
    int multiCrossingMax = 2;
    // Multi-crossing nodes allowed at the smallest size; negative: no limit.
    int multiMax = -1;
    int rewardCount = 1;
    float spawnChanceMod = 1.0f;
    int spawnDay = -1;

    // One level of this theme from the seed, trying the next seeds when the generator fails; warns
    // "ThemeGen Fail: " and returns the last (difficulty 0) layout when every try fails.
    std::shared_ptr<BoardLayout> GenerateBoard(int seed, Generation& gen) const;
    // The same, telling whether the layout is a finished level.
    std::shared_ptr<BoardLayout> GenerateBoard(int seed, Generation& gen, bool& success) const;
    // Writes the generator's settings for this theme and seed.
    void InitGenVariables(int seed, Generation& gen) const;
    IntVector2 GetSize() const;
    int GetTotalTavoLength() const;
    static int CompareIntGreater(int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); }
};
