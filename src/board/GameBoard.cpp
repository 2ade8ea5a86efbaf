// Loading a level onto the board and keeping its visit counts.
#include "board/GameBoard.h"

#include "board/PathRules.h"

#include "engine/Log.h"

#include <algorithm>

namespace {
// Keeps a visit count per cell beside the shared cell array of the loaded layout and compares the
// two to tell when a cell or the board is done. InitLevel must come first, because the passes it
// runs and the bounds test use the size it sets. Path code then raises and lowers the counts one
// cell at a time. Cells and counts share the index x + y * width. A position outside the grid logs
// an error, and reads there return this empty cell, zero visits or complete.
const BoardCell EMPTY_CELL;

void LogOutside(IntVector2 a) {
    Log::Error("Cell " + a.ToString() + " is outside the grid.");
}
} // namespace

void GameBoard::InitLevel(const BoardLayout& layout) {
    _CurrGrid = &layout.layout;
    _SizeX = std::max(0, layout.size_x);
    _SizeY = std::max(0, layout.size_y);
    // A 3 x 4 layout must hold 12 cells. With 11 the size becomes 0 x 0, so the bounds test
    // refuses all positions and the short array is not indexed.
    if (size_t(_SizeX) * size_t(_SizeY) != layout.layout.size()) {
        Log::Error("Layout of " + std::to_string(layout.size_x) + " x " + std::to_string(layout.size_y) +
                   " holds " + std::to_string(layout.layout.size()) + " cells; an empty board is used.");
        _SizeX = _SizeY = 0;
    }
    InitGridGraph();
    InitLevelTypes();
}

void GameBoard::InitGridGraph() {
    _BoardGridNodes.Clear();
    for (int i = 0; i < _SizeX * _SizeY; ++i) _BoardGridNodes.Add(BoardGridNode{});
    // Each node needs its own position, because CellComplete finds the matching cell through it.
    for (int y = 0; y < _SizeY; ++y)
        for (int x = 0; x < _SizeX; ++x) _BoardGridNodes[x + y * _SizeX] = BoardGridNode{{x, y}, 0};
}

void GameBoard::InitLevelTypes() {
    std::vector<CellType> types;
    _EndingsPaired = true;
    for (CellType t : {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3, CellType::MULTI}) {
        bool present = false;
        int endings = 0;
        for (int i = 0; i < _SizeX * _SizeY; ++i) {
            const BoardCell& c = (*_CurrGrid)[size_t(i)];
            if (c.type != t) continue;
            present = true;
            if (c.isEnding) ++endings;
        }
        if (present) types.push_back(t);
        // A kind that is absent does not matter, but one that is present with 1 or 3 endings marks
        // the whole board as unsolvable. MULTI cells need no endings.
        if (present && t != CellType::MULTI && endings != 2) _EndingsPaired = false;
    }
    _CurrLevelTypes = std::move(types);
}

BoardGridNode* GameBoard::Node(IntVector2 a) {
    if (!InBounds(a)) return nullptr;
    return &_BoardGridNodes[a.x + a.y * _SizeX];
}

const BoardGridNode* GameBoard::Node(IntVector2 a) const {
    if (!InBounds(a)) return nullptr;
    return &_BoardGridNodes[a.x + a.y * _SizeX];
}

const BoardCell& GameBoard::GetCell(IntVector2 a) const {
    if (!InBounds(a)) {
        LogOutside(a);
        return EMPTY_CELL;
    }
    return (*_CurrGrid)[size_t(a.x + a.y * _SizeX)];
}

int GameBoard::GetNumCrossing(IntVector2 a) const {
    const BoardGridNode* n = Node(a);
    if (!n) {
        LogOutside(a);
        return 0;
    }
    return n->numCrossing;
}

void GameBoard::StartConnection(IntVector2 a) {
    if (BoardGridNode* n = Node(a))
        ++n->numCrossing;
    else
        LogOutside(a);
}

// The cell being left was counted when the path entered it, so counting it here would give it two
// visits for one pass.
void GameBoard::AddConnection(IntVector2, IntVector2 b) {
    StartConnection(b);
}

// The count has no floor at zero, so each call must undo one earlier visit.
void GameBoard::RemoveConnection(IntVector2 a) {
    if (BoardGridNode* n = Node(a))
        --n->numCrossing;
    else
        LogOutside(a);
}

void GameBoard::RemoveConnection(IntVector2 a, IntVector2) {
    RemoveConnection(a);
}

void GameBoard::ResetGridNumConnections() {
    for (BoardGridNode& n : _BoardGridNodes) n.numCrossing = 0;
}

bool GameBoard::CellComplete(const BoardGridNode& cellNode) const {
    const BoardCell& cell = GetCell(cellNode.pos);
    if (cell.type == CellType::NULL_) return true;
    // A MULTI cell with maxNumCrossing 2 is still open after one visit and complete after the
    // second.
    return cellNode.numCrossing >= cell.maxNumCrossing;
}

bool GameBoard::CellComplete(IntVector2 a_Cell) const {
    const BoardGridNode* n = Node(a_Cell);
    if (!n) {
        LogOutside(a_Cell);
        return true;
    }
    return CellComplete(*n);
}

bool GameBoard::GridComplete() const {
    // A kind with one ending (or three) cannot be joined: such a board is never solved, however few
    // visits its cells ask for.
    if (!_EndingsPaired) return false;
    for (const BoardGridNode& n : _BoardGridNodes)
        if (!CellComplete(n)) return false;
    return true;
}

bool GameBoard::IsValidType(CellType a_SelectedType, IntVector2 a, IntVector2 b) const {
    if (!PathRules::KindsAllow(a_SelectedType, GetCellType(a), GetCellType(b))) return false;
    // The test is strict because the step itself adds a visit: with a maximum of 2, a count of 1
    // lets the path in and a count of 2 does not. An empty cell has maximum 0 and so takes no
    // path.
    return GetNumCrossing(b) < GetCell(b).maxNumCrossing;
}

bool GameBoard::LevelContainsType(CellType a_Type) const {
    if (!_CurrLevelTypes) {
        Log::Warning("Level Types array null");
        return false;
    }
    return std::find(_CurrLevelTypes->begin(), _CurrLevelTypes->end(), a_Type) != _CurrLevelTypes->end();
}
