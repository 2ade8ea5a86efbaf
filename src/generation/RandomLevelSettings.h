// The generator settings of the three random-level buttons of the stage selection.
#pragma once
#include "generation/Generation.h"

struct RandomLevelSettings {
    int sizex, sizey, tavo1Length, tavo2Length, tavo3Length, maxNumCrossing;

    // Writes them to the generator; its seed and multi-crossing cell limit stay as they are.
    void ApplyTo(Generation& generation) const {
        generation.sizex = sizex;
        generation.sizey = sizey;
        generation.tavo1Length = tavo1Length;
        generation.tavo2Length = tavo2Length;
        generation.tavo3Length = tavo3Length;
        generation.maxNumCrossing = maxNumCrossing;
    }
};

// Button 0, 1 and 2, in screen order.
inline constexpr RandomLevelSettings kRandomLevelButtons[3] = {
    {3, 4, 4, 3, 3, 2},
    {4, 6, 10, 8, 5, 2},
    {3, 4, 7, 6, 0, 4},
};
