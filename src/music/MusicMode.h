// A mode of the C-major scale: where its eight notes start, and which degrees may follow each note.
#pragma once
#include <utility>
#include <vector>

class CMajorModes;

class MusicMode {
public:
    // Row j (0..7) lists the degrees (counted from 1) that may follow scale note j; row 8 applies when
    // the last note is not in the scale.
    static constexpr int kScaleLength = 8;
    static constexpr int kOutsideRow = 8;

    MusicMode(int position, std::vector<std::vector<int>> logic)
        : position_(position), logic_(std::move(logic)) {}

    // Counted from 1 in the fourteen notes of C major.
    int Position() const { return position_; }
    const std::vector<std::vector<int>>& Logic() const { return logic_; }

private:
    // The walk shortens rows for good when a candidate repeats the note before last.
    friend class CMajorModes;
    int position_;
    std::vector<std::vector<int>> logic_;
};
