// The level data model: cells, layouts, sets of levels (stages) and progressions of sets.
#pragma once
#include "core/IntVector2.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BoardCell {
    enum class CellType : int32_t { Null = 0, MULTI = 1, TYPE1 = 2, TYPE2 = 3, TYPE3 = 4 };

    CellType type = CellType::Null;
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
    int32_t sizeX = 0, sizeY = 0;
    std::vector<BoardCell> layout;
    float difficulty = 0;

    void Reset(IntVector2 size) {
        sizeX = size.x;
        sizeY = size.y;
        layout.assign(size_t(std::max(0, sizeX * sizeY)), BoardCell());
    }
    BoardCell& At(int x, int y) { return layout[size_t(x + y * sizeX)]; }
    const BoardCell& At(int x, int y) const { return layout[size_t(x + y * sizeX)]; }
    bool InBounds(IntVector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < sizeX && p.y < sizeY; }
};

// A set of levels played in order.
struct Stage {
    std::string stageId;
    int32_t rewardCount = 1;
    int32_t toUnlock = 0;
    std::vector<std::shared_ptr<BoardLayout>> levels;

    // The level at that index, or nullptr with an error line.
    BoardLayout* Item(int level) const;
    int LevelCount() const { return int(levels.size()); }
};

// The sets of a level source (the campaign, or today's daily sets), in display order.
struct GameProgression {
    std::vector<std::shared_ptr<Stage>> stages;

    Stage* Item(int stage) const;
    int Length() const { return int(stages.size()); }
};
