// Loading a level onto the board and keeping its visit counts.
#include "board/GameBoard.h"

#include "board/PathRules.h"

#include "engine/Log.h"

#include <algorithm>

namespace {
// GetCell returns a reference, so the cell it hands back for outside coordinates has to live as
// long as the program.
const BoardCell kEmptyCell;

void LogOutside(IntVector2 a) {
    Log::Error("Cell " + a.ToString() + " is outside the grid.");
}
} // namespace

void GameBoard::InitLevel(const BoardLayout& layout) {
    // Only a pointer to the caller's array is kept, so GetCell reads whatever the layout holds at
    // that moment.
    currGrid_ = &layout.layout;
    // A negative size becomes 0, which keeps the size_t product below from wrapping to a huge
    // number.
    sizeX_ = std::max(0, layout.sizeX);
    sizeY_ = std::max(0, layout.sizeY);
    if (size_t(sizeX_) * size_t(sizeY_) != layout.layout.size()) {
        Log::Error("Layout of " + std::to_string(layout.sizeX) + " x " + std::to_string(layout.sizeY) +
                   " holds " + std::to_string(layout.layout.size()) + " cells; an empty board is used.");
        // With both sizes 0, InBounds rejects every coordinate, so the mismatched array behind
        // currGrid_ is never indexed.
        sizeX_ = sizeY_ = 0;
    }
    // Both steps loop over the sizes settled above, so they have to come last.
    InitGridGraph();
    InitLevelTypes();
}

void GameBoard::InitGridGraph() {
    boardGridNodes_.clear();
    // Row by row, to match the index x + y * sizeX_ in Node: on a board 4 wide, cell {1, 2} is
    // entry 9.
    for (int y = 0; y < sizeY_; ++y)
        for (int x = 0; x < sizeX_; ++x) boardGridNodes_.push_back(BoardGridNode{{x, y}, 0});
}

void GameBoard::InitLevelTypes() {
    std::vector<CellType> types;
    endingsPaired_ = true;
    // The order of this list is the order GetLevelTypes reports.
    for (CellType t : {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3, CellType::MULTI}) {
        bool present = false;
        int endings = 0;
        for (int i = 0; i < sizeX_ * sizeY_; ++i) {
            const BoardCell& c = (*currGrid_)[size_t(i)];
            if (c.type != t) continue;
            present = true;
            if (c.isEnding) ++endings;
        }
        if (present) types.push_back(t);
        // A shape kind with cells but no ending counts as unpaired too; an absent kind and MULTI
        // do not matter.
        if (present && t != CellType::MULTI && endings != 2) endingsPaired_ = false;
    }
    currLevelTypes_ = std::move(types);
}

BoardGridNode* GameBoard::Node(IntVector2 a) {
    if (!InBounds(a)) return nullptr;
    return &boardGridNodes_[size_t(a.x + a.y * sizeX_)];
}

const BoardGridNode* GameBoard::Node(IntVector2 a) const {
    if (!InBounds(a)) return nullptr;
    return &boardGridNodes_[size_t(a.x + a.y * sizeX_)];
}

const BoardCell& GameBoard::GetCell(IntVector2 a) const {
    if (!InBounds(a)) {
        LogOutside(a);
        return kEmptyCell;
    }
    return (*currGrid_)[size_t(a.x + a.y * sizeX_)];
}

int GameBoard::GetNumCrossing(IntVector2 a) const {
    const BoardGridNode* n = Node(a);
    if (!n) {
        LogOutside(a);
        return 0;
    }
    return n->numCrossing;
}

// Capacity is not checked here: a caller asks IsValidType before the step.
void GameBoard::StartConnection(IntVector2 a) {
    if (BoardGridNode* n = Node(a))
        ++n->numCrossing;
    else
        LogOutside(a);
}

void GameBoard::AddConnection(IntVector2, IntVector2 b) {
    StartConnection(b);
}

// Takes back one earlier StartConnection or AddConnection. The count has no floor, so the calls
// have to pair up.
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
    for (BoardGridNode& n : boardGridNodes_) n.numCrossing = 0;
}

// An empty cell asks for nothing. Any other needs its full number of visits: with a maximum of 2,
// one visit is not enough.
bool GameBoard::CellComplete(const BoardGridNode& cellNode) const {
    const BoardCell& cell = GetCell(cellNode.pos);
    if (cell.type == CellType::Null) return true;
    return cellNode.numCrossing >= cell.maxNumCrossing;
}

bool GameBoard::CellComplete(IntVector2 cell) const {
    const BoardGridNode* n = Node(cell);
    if (!n) {
        LogOutside(cell);
        // A coordinate outside the grid counts as complete, so it holds nothing up.
        return true;
    }
    return CellComplete(*n);
}

bool GameBoard::GridComplete() const {
    // A kind with one ending (or three) cannot be joined: such a board is never solved, however few
    // visits its cells ask for.
    if (!endingsPaired_) return false;
    for (const BoardGridNode& n : boardGridNodes_)
        if (!CellComplete(n)) return false;
    return true;
}

bool GameBoard::IsValidType(CellType selectedType, IntVector2 a, IntVector2 b) const {
    if (!PathRules::KindsAllow(selectedType, GetCellType(a), GetCellType(b))) return false;
    // Only b's capacity matters, because a step adds no visit to a. With a maximum of 2, b accepts
    // a step at count 1 and refuses it at 2.
    return GetNumCrossing(b) < GetCell(b).maxNumCrossing;
}

bool GameBoard::LevelContainsType(CellType type) const {
    if (!currLevelTypes_) {
        Log::Warning("Level Types array null");
        return false;
    }
    return std::find(currLevelTypes_->begin(), currLevelTypes_->end(), type) != currLevelTypes_->end();
}
