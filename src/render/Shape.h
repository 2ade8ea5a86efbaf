// A shape of the catalogue: vertex positions and triangle indices, coloured by whoever draws it.
#pragma once
#include "engine/Maths.h"

#include <vector>

struct Shape {
    std::vector<Vector3> verts;
    std::vector<int> tris;
    // Feathered shapes only (see Feather.h), one entry per vertex: the move that opens a fringe of width
    // 1, the furthest a core vertex may move (half a thin band's width), and the alpha (1 core, 0 faded).
    std::vector<Vector3> fringe;
    std::vector<float> room;
    std::vector<float> alpha;
    bool Empty() const { return verts.empty(); }
    // Empty again, keeping the room its lists have grown.
    void Clear() {
        verts.clear();
        tris.clear();
        fringe.clear();
        room.clear();
        alpha.clear();
    }
    bool Feathered() const { return !fringe.empty(); }
};
