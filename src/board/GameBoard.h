// The runtime board: the loaded level's cells and the visit count of each of them.
#pragma once
#include "board/BoardData.h"
#include "board/BoardGridNode.h"
#include "core/Singleton.h"

#include <optional>
#include <vector>

class GameBoard : public Singleton<GameBoard> {
public:
    // Shares the layout's cell array (the layout must outlive play of the level) and zeroes every count.
    void InitLevel(const BoardLayout& layout);
    void InitGridGraph();
    void InitLevelTypes();

    // Width and height of the loaded level (level play sets its grid size from the same layout).
    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }
    bool InBounds(IntVector2 a) const { return a.x >= 0 && a.y >= 0 && a.x < sizeX_ && a.y < sizeY_; }

    // Coordinates outside the grid are a caller error: they log and read as an empty cell.
    const BoardCell& GetCell(IntVector2 a) const;
    CellType GetCellType(IntVector2 a) const { return GetCell(a).type; }
    CellType GetCellType(int x, int y) const { return GetCell({x, y}).type; }
    bool IsNodeEnding(IntVector2 a) const { return GetCell(a).isEnding; }
    int GetNumCrossing(IntVector2 a) const;

    // A path starts on a.
    void StartConnection(IntVector2 a);
    // A path steps from a onto b: only b gains a visit.
    void AddConnection(IntVector2 a, IntVector2 b);
    void RemoveConnection(IntVector2 a);
    // Undoes the step that entered a from b: only a loses a visit.
    void RemoveConnection(IntVector2 a, IntVector2 b);
    void ResetGridNumConnections();

    bool CellComplete(const BoardGridNode& cellNode) const;
    bool CellComplete(IntVector2 cell) const;
    // Every cell has its visits and every kind has its two endings: the level is solved.
    bool GridComplete() const;

    // Whether a path of selectedType standing on a may step onto b, as far as kinds and capacity go.
    bool IsValidType(CellType selectedType, IntVector2 a, IntVector2 b) const;
    bool LevelContainsType(CellType type) const;
    // TYPE1, TYPE2, TYPE3, MULTI as present in the level; none before the first load.
    const std::optional<std::vector<CellType>>& GetLevelTypes() const { return currLevelTypes_; }
    const std::vector<BoardGridNode>& GetNodes() const { return boardGridNodes_; }

private:
    BoardGridNode* Node(IntVector2 a);
    const BoardGridNode* Node(IntVector2 a) const;

    const std::vector<BoardCell>* currGrid_ = nullptr;
    int sizeX_ = 0, sizeY_ = 0;
    std::vector<BoardGridNode> boardGridNodes_;
    std::optional<std::vector<CellType>> currLevelTypes_;
    bool endingsPaired_ = true;
};
