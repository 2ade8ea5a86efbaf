// The level data model: cells, layouts, sets of levels (stages) and progressions of sets.
#pragma once
#include "core/IntVector2.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BoardCell {
    enum class CellType : int32_t { NULL_ = 0, MULTI = 1, TYPE1 = 2, TYPE2 = 3, TYPE3 = 4 };

    CellType type = CellType::NULL_;
    bool isEnding = false;
    // Path visits that complete the cell: 1 for a shape, the pip count for MULTI, 0 for an empty cell.
    int32_t maxNumCrossing = 0;

    BoardCell() = default;
    BoardCell(CellType t, bool ending) : type(t), isEnding(ending), maxNumCrossing(1) {}
    bool operator==(const BoardCell&) const = default;
};
using CellType = BoardCell::CellType;

// A rectangular grid of cells stored row after row: cell (x, y) at index x + y * size_x.
struct BoardLayout {
    int32_t size_x = 0, size_y = 0;
    std::vector<BoardCell> layout;
    float difficulty = 0;

    void Reset(IntVector2 a_Size) {
        size_x = a_Size.x;
        size_y = a_Size.y;
        layout.assign(size_t(std::max(0, size_x * size_y)), BoardCell());
    }
    BoardCell& At(int x, int y) { return layout[size_t(x + y * size_x)]; }
    const BoardCell& At(int x, int y) const { return layout[size_t(x + y * size_x)]; }
    bool InBounds(IntVector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < size_x && p.y < size_y; }
};

// A set of levels played in order.
struct Stage {
    std::string stage_id;
    int32_t reward_count = 1;
    int32_t to_unlock = 0;
    std::vector<std::shared_ptr<BoardLayout>> _Levels;

    // The level at that index, or nullptr with an error line.
    BoardLayout* Item(int a_Level) const;
    int LevelCount() const { return int(_Levels.size()); }
};

// The sets of a level source (the campaign, or today's daily sets), in display order.
struct GameProgression {
    std::vector<std::shared_ptr<Stage>> _Stages;

    Stage* Item(int a_Stage) const;
    int Length() const { return int(_Stages.size()); }
};
