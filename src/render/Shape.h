// A shape of the catalogue: vertex positions and triangle indices, coloured by whoever draws it.
#pragma once
#include "engine/Maths.h"

#include <vector>

struct Shape {
    std::vector<Vector3> _Verts;
    std::vector<int> _Tris;
    bool Empty() const { return _Verts.empty(); }
};
