// A mode of the C-major scale: where its eight notes start, and which degrees may follow each note.
#pragma once
#include <utility>
#include <vector>

class CMajorModes;

class MusicMode {
public:
    // Row j (0..7) lists the degrees (counted from 1) that may follow scale note j; row 8 applies when
    // the last note is not in the scale.
    static constexpr int SCALE_LENGTH = 8;
    static constexpr int OUTSIDE_ROW = 8;

    MusicMode(int position, std::vector<std::vector<int>> logic)
        : _position(position), _logic(std::move(logic)) {}

    // Counted from 1 in the fourteen notes of C major.
    int position() const { return _position; }
    const std::vector<std::vector<int>>& logic() const { return _logic; }

private:
    // The walk shortens rows for good when a candidate repeats the note before last.
    friend class CMajorModes;
    int _position;
    std::vector<std::vector<int>> _logic;
};
