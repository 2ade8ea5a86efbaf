// A shape of the catalogue: vertex positions and triangle indices, coloured by whoever draws it.
#pragma once
#include "engine/Maths.h"

#include <vector>

struct Shape {
    std::vector<Vector3> _Verts;
    std::vector<int> _Tris;
    // Feathered shapes only (see Feather.h), one entry per vertex: the move that opens a fringe of width
    // 1, the furthest a core vertex may move (half a thin band's width), and the alpha (1 core, 0 faded).
    std::vector<Vector3> _Fringe;
    std::vector<float> _Room;
    std::vector<float> _Alpha;
    bool Empty() const { return _Verts.empty(); }
    bool Feathered() const { return !_Fringe.empty(); }
};
