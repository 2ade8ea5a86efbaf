// Level generation: random paths with backtracking, conversion to cells, trimming and difficulty.
#include "generation/Generation.h"

#include "engine/Display.h"
#include "engine/FloatChars.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <charconv>
#include <cstdlib>

namespace {
std::string FloatText(float f) {
    char buf[32];
    auto res = FloatChars::ToChars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}
// In fixed notation the largest float needs 39 digits before the point, so 48 characters hold it
// with sign, point and two decimals.
std::string FloatText2(float f) {
    char buf[48];
    auto res = FloatChars::ToCharsFixed(buf, buf + sizeof buf, f, 2);
    return std::string(buf, res.ptr);
}
} // namespace

// Eight is the most neighbours a cell can have. A path search adds at most one prefix node per
// move to the root, so the reserve keeps the tree from reallocating while a path is laid.
Generation::Generation() {
    emptyCells_.Allocate(64);
    avaliableAdj_.Allocate(8);
    deadEndPaths.reserve(kMaxAtt + 1);
}

// Runs whole attempts on consecutive seeds until one lays every path. Nothing carries over from a
// failed attempt, since GenerateLevel rebuilds the grid, graph and paths each time.
std::shared_ptr<BoardLayout> Generation::GenerateGameBoard(bool& success) {
    if (debugGeneration) Log::Info("START GEN GAME BOARD");
    // Keeps the first seed for the failure message, because seed itself moves on with each failed
    // attempt and ends 25 higher when all fail.
    initSeed = seed;
    success = false;
    for (int attempt = 0; attempt < kMaxGenerationAttempts; ++attempt) {
        if (debugGeneration) Log::Info("SEED: " + std::to_string(seed));
        if (GenerateLevel()) {
            success = true;
            break;
        }
        seed += 1;
    }
    auto level = std::make_shared<BoardLayout>();
    level->sizeX = size.x;
    level->sizeY = size.y;
    // The working grid stays as it is after the call (the debug drawing and the cell queries read it),
    // so the level gets its own copy.
    level->layout = currGrid;
    if (success) {
        level->difficulty = generatedDifficulty;
        if (debugGeneration) Log::Info("Generation Success");
    } else {
        level->difficulty = 0;
        if (debugGeneration) Log::Info("Generation Failed: " + std::to_string(initSeed));
    }
    return level;
}

// Reseeding here makes an attempt depend only on the seed, the settings and the screen's
// orientation. The steps run in a fixed order: lay the paths, write them into cells, shuffle
// kinds, trim, then score.
bool Generation::GenerateLevel() {
    Random::InitState(seed);
    size = IntVector2(sizex, sizey);
    // Boards run along the longer side of the screen.
    const bool landscape = Display::Width() >= Display::Height();
    // Only the working size is swapped; sizex and sizey keep the caller's values for the next
    // attempt. A 4x6 setting becomes 6x4 on a landscape screen.
    if ((landscape && size.x < size.y) || (!landscape && size.y < size.x)) std::swap(size.x, size.y);
    if (debugGeneration) {
        Log::Info("Gen Start: " + std::to_string(seed));
        Log::Info("Tavo Sizes");
        Log::Info(std::to_string(tavo1Length));
        Log::Info(std::to_string(tavo2Length));
        Log::Info(std::to_string(tavo3Length));
    }
    // Both need the final size, as they allocate by it and the segment map is reset to it.
    InitGrid();
    InitGridGraph();
    tavoType1.Clear();
    tavoType2.Clear();
    tavoType3.Clear();
    multiCount = 0;
    // Each path is laid among the visits and segments of those before it, so one that finds no
    // room fails the whole attempt, not just itself.
    if (tavo1Length >= 1 && !PlaceTavo(tavo1Length, CellType::TYPE1, tavoType1)) return false;
    if (tavo2Length >= 1 && !PlaceTavo(tavo2Length, CellType::TYPE2, tavoType2)) return false;
    if (tavo3Length >= 1 && !PlaceTavo(tavo3Length, CellType::TYPE3, tavoType3)) return false;
    SetBoardCells();
    if (shuffleTypes) ShuffleGridTypes();
    // Must come after SetBoardCells, which looks cells up by the paths' untrimmed coordinates. The
    // path lists are not shifted; the score still holds because it compares only neighbouring
    // entries and visit counts.
    TrimLevel();
    generatedDifficulty = CalculateDifficulty();
    return true;
}

// multiCount counts cells, not crossings: it rises only when a cell goes from one visit to two,
// and a third visit leaves it alone. RemoveVisit mirrors this exactly, so backtracking restores
// the count.
void Generation::AddVisit(IntVector2 p) {
    if (++Node(p).numCrossing == 2) ++multiCount;
}

void Generation::RemoveVisit(IntVector2 p) {
    if (--Node(p).numCrossing == 1) --multiCount;
}

// Lays one path as a random walk with backtracking. When no neighbour fits, the current prefix is
// marked dead and the walk steps back one cell, so the same sequence isn't tried again. The tree
// is rebuilt for each path, because dead ends depend on the paths already on the grid.
bool Generation::PlaceTavo(int targetStepNum, CellType type, BetterList<IntVector2>& tavo) {
    deadEndPaths.clear();
    // The root, node 0, stands for the path that holds just the start cell.
    deadEndPaths.emplace_back();
    currPrefix_ = 0;
    for (int i = 1; i < tavo.size; ++i) segments_.Mark(tavo[i - 1], tavo[i], false);
    tavo.Clear();
    bool found = false;
    IntVector2 start = GetRndEmptyCell(found);
    if (!found) return false;
    // Marked at once, so that IsConnectionValid keeps this path and later ones from entering the
    // start again.
    Cell(start).isEnding = true;
    Cell(start).type = type;
    tavo.Add(start);
    AddVisit(start);

    int steps = 0;
    IntVector2 current = start;
    bool complete = false;
    // A path must be complete within MAX_ATT - 1 moves.
    for (int move = 0; move < kMaxAtt - 1; ++move) {
        ++movesMade;
        // With a target of 4, the move made at 3 steps is the last one, and it must land on an
        // unvisited cell to serve as an ending.
        const bool isLast = steps == targetStepNum - 1;
        IntVector2 next;
        if (GetValidAdjCell(current, tavo, type, isLast, next)) {
            const int step = PathRules::StepIndex(current, next);
            int32_t child = deadEndPaths[size_t(currPrefix_)].child[step];
            if (child < 0) {
                child = int32_t(deadEndPaths.size());
                deadEndPaths.emplace_back().parent = currPrefix_;
                // The parent is looked up again by index after the append, since a reference taken
                // before it could dangle if the vector grew.
                deadEndPaths[size_t(currPrefix_)].child[step] = child;
            }
            currPrefix_ = child;
            segments_.Mark(current, next, true);
            tavo.Add(next);
            AddVisit(next);
            current = next;
            ++steps;
        } else {
            // Mark the node before moving to its parent: the next search from the previous cell
            // then finds this child dead and leaves it out.
            deadEndPaths[size_t(currPrefix_)].deadEnd = true;
            if (tavo.size >= 2) {
                RemoveVisit(current);
                tavo.Pop();
                currPrefix_ = deadEndPaths[size_t(currPrefix_)].parent;
                // The segment needs both its ends, so it is cleared after the pop has exposed the
                // previous cell but before current is overwritten.
                segments_.Mark(tavo[tavo.size - 1], current, false);
                current = tavo[tavo.size - 1];
            } else if (!isLast) {
                // Stuck on the start: nothing changes and steps only falls, so isLast stays false and
                // every remaining move would find the same nothing. Spare them; they draw nothing.
                break;
            }
            --steps;
        }
        if (steps >= targetStepNum) {
            complete = true;
            break;
        }
    }
    if (!complete) {
        if (debugGeneration) Log::Warning("Gen failed - MAX_ATT hit!");
        return false;
    }
    // Set only on completion. The cells between the two endings keep the Null type until
    // SetBoardCells, so until then their visit counts alone show that they are taken.
    Cell(current).isEnding = true;
    Cell(current).type = type;
    return true;
}

// Tests visits as well as type, because the middle cells of earlier paths have no type yet. The
// scan order fixes which cell a given draw picks, so it affects the level a seed yields. With no
// empty cell it draws nothing and returns (0, 0).
IntVector2 Generation::GetRndEmptyCell(bool& success) {
    emptyCells_.Clear();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            IntVector2 p(x, y);
            if (Cell(p).type == CellType::Null && Node(p).numCrossing == 0) emptyCells_.Add(p);
        }
    if (emptyCells_.size == 0) {
        success = false;
        if (debugGeneration) Log::Warning("GenFail: Could not find empty cell");
        return IntVector2(0, 0);
    }
    success = true;
    return emptyCells_[Random::Range(0, emptyCells_.size)];
}

// currTavo is the path being laid, whose prefix node in deadEndPaths is kept in step with it.
bool Generation::GetValidAdjCell(IntVector2 pos, BetterList<IntVector2>& /*currTavo*/, CellType type,
                                 bool isLast, IntVector2& cell) {
    // Cell and Node don't check bounds, so offsets that leave the grid must not be listed. The
    // order of the list matters too, as the random pick below is an index into it.
    avaliableAdj_.Clear();
    const int w = size.x, h = size.y;
    if (pos.x > 0 && pos.y < h - 1) avaliableAdj_.Add(tl_);
    if (pos.y < h - 1) avaliableAdj_.Add(tc_);
    if (pos.x < w - 1 && pos.y < h - 1) avaliableAdj_.Add(tr_);
    if (pos.x < w - 1) avaliableAdj_.Add(cr_);
    if (pos.x < w - 1 && pos.y > 0) avaliableAdj_.Add(br_);
    if (pos.y > 0) avaliableAdj_.Add(bc_);
    if (pos.x > 0 && pos.y > 0) avaliableAdj_.Add(bl_);
    if (pos.x > 0) avaliableAdj_.Add(cl_);

    // A candidate is a dead end when the path extended by it is a known dead-end prefix.
    const PrefixNode& prefix = deadEndPaths[size_t(currPrefix_)];
    // Runs backwards so that removing an entry does not skip the one after it.
    for (int i = avaliableAdj_.size - 1; i >= 0; --i) {
        const IntVector2 o = avaliableAdj_[i];
        // This index must agree with PathRules::StepIndex, which PlaceTavo uses to store children;
        // offset (1, 0) gives 2 * 3 + 0 + 1 = 7.
        const int32_t child = prefix.child[(o.x + 1) * 3 + o.y + 1];
        if (child >= 0 && deadEndPaths[size_t(child)].deadEnd) avaliableAdj_.RemoveAt(i);
    }
    for (int i = avaliableAdj_.size - 1; i >= 0; --i) {
        const IntVector2 o = avaliableAdj_[i];
        if (!IsConnectionValid(pos, IntVector2(pos.x + o.x, pos.y + o.y), type, isLast))
            avaliableAdj_.RemoveAt(i);
    }

    if (avaliableAdj_.size == 0) {
        cell = IntVector2(0, 0);
        return false;
    }
    // One draw per step forward and none on a dead end, so backtracking does not use up random
    // numbers.
    const IntVector2 o = avaliableAdj_[Random::Range(0, avaliableAdj_.size)];
    cell = IntVector2(pos.x + o.x, pos.y + o.y);
    return true;
}

// Refuses in turn the endings of laid paths and this path's own start, cells at their visit limit,
// crossings beyond the allowance, a last step onto a used cell, and segments blocked by those
// already drawn.
bool Generation::IsConnectionValid(IntVector2 from, IntVector2 to, CellType, bool isEnding) {
    if (Cell(to).isEnding) return false;
    const int crossings = Node(to).numCrossing;
    if (crossings >= maxNumCrossing) return false;
    // Once the allowance is used up, every visited cell is refused, even one that already counts
    // as multi. With maxMulti 2 and two such cells on the board, only unvisited cells remain open.
    if (maxMulti >= 0 && crossings != 0 && multiCount >= maxMulti) return false;
    if (isEnding && crossings != 0) return false;
    return !segments_.Blocks(from, to);
}

// Collects the position of every match, replacing what indices held before.
bool Generation::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                    BetterList<int>& indices) {
    indices.Clear();
    for (int i = 0; i < list.size; ++i)
        if (list[i] == match) indices.Add(i);
    return indices.size > 0;
}

// A negative product is taken as 0, giving an empty grid instead of a huge allocation.
void Generation::InitGrid() {
    currGrid.assign(size_t(std::max(0, size.x * size.y)), BoardCell());
}

void Generation::InitGridGraph() {
    boardGridNodes.assign(size_t(std::max(0, size.x * size.y)), BoardGridNode());
    segments_.Reset(size);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) Node(IntVector2(x, y)).pos = IntVector2(x, y);
}

// Rebuilds the cells from the path lists, dropping the endings and types set during placement. A
// cell shared by two paths first takes the later path's kind, but it has at least two visits, so
// the second pass turns it into MULTI with its visit count as the crossing number.
void Generation::SetBoardCells() {
    InitGrid();
    const std::pair<const BetterList<IntVector2>*, CellType> paths[] = {
        {&tavoType1, CellType::TYPE1}, {&tavoType2, CellType::TYPE2}, {&tavoType3, CellType::TYPE3}};
    for (const auto& [list, kind] : paths) {
        for (int i = 0; i < list->size; ++i) {
            BoardCell& c = Cell((*list)[i]);
            if (i == 0 || i == list->size - 1) c.isEnding = true;
            c.type = kind;
            c.maxNumCrossing = 1;
        }
    }
    for (size_t i = 0; i < boardGridNodes.size(); ++i)
        if (boardGridNodes[i].numCrossing >= 2) {
            currGrid[i].type = CellType::MULTI;
            currGrid[i].maxNumCrossing = boardGridNodes[i].numCrossing;
        }
}

// Gives the six orders of the three kinds about equal chances: a third each for keeping TYPE1 or
// swapping it with TYPE2 or TYPE3, then an even chance for the other swap. A kind without a path
// takes part, so a board of two kinds may end up with TYPE1 and TYPE3. The path lists keep their
// original kinds.
void Generation::ShuffleGridTypes() {
    if (Random::Value() > 0.33333f) {
        if (Random::Value() > 0.5f)
            SwapGridType(CellType::TYPE1, CellType::TYPE2);
        else
            SwapGridType(CellType::TYPE1, CellType::TYPE3);
    }
    if (Random::Value() > 0.5f) SwapGridType(CellType::TYPE2, CellType::TYPE3);
}

// Both directions are handled in one pass; two separate replacements would merge the kinds.
void Generation::SwapGridType(CellType a, CellType b) {
    for (BoardCell& c : currGrid) {
        if (c.type == a)
            c.type = b;
        else if (c.type == b)
            c.type = a;
    }
}

// Cuts empty outer rows and columns; empty ones between used cells stay.
void Generation::TrimLevel() {
    const int w = size.x, h = size.y;
    auto columnEmpty = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (Cell(IntVector2(x, y)).type != CellType::Null) return false;
        return true;
    };
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (Cell(IntVector2(x, y)).type != CellType::Null) return false;
        return true;
    };
    // Once a used column is found, the grid holds at least one typed cell, which stops the other
    // three scans before they leave the grid.
    int left = 0, right = 0, bottom = 0, top = 0;
    while (left < w && columnEmpty(left)) ++left;
    // A grid without any cell (every path length 0) is left as it is.
    if (left == w) return;
    while (columnEmpty(w - 1 - right)) ++right;
    while (rowEmpty(bottom)) ++bottom;
    while (rowEmpty(h - 1 - top)) ++top;
    if (left == 0 && right == 0 && bottom == 0 && top == 0) return;

    const IntVector2 trimmedSize(w - left - right, h - bottom - top);
    std::vector<BoardCell> cells(size_t(trimmedSize.x * trimmedSize.y));
    std::vector<BoardGridNode> nodes(size_t(trimmedSize.x * trimmedSize.y));
    for (int y = 0; y < trimmedSize.y; ++y)
        for (int x = 0; x < trimmedSize.x; ++x) {
            // Source index in the old width, target in the new: with w 5 and one column and one
            // row cut at left and bottom, the new cell 0 comes from old cell 6.
            const size_t from = size_t((y + bottom) * w + x + left), to = size_t(y * trimmedSize.x + x);
            cells[to] = currGrid[from];
            nodes[to] = boardGridNodes[from];
        }
    currGrid = std::move(cells);
    boardGridNodes = std::move(nodes);
    // Changed last and together with both arrays, because Cell and Node compute their index from
    // size.x.
    size = trimmedSize;
}

// Starts at 1 and adds the paths and the multi cells. Two paths of 5 cells with two diagonal steps
// each, crossing once, score 1 + 6 + 6 + 3 = 16.
float Generation::CalculateDifficulty() {
    float difficulty = 1.0f;
    if (debugDifficulty) Log::Info("Tavo1");
    difficulty += TavoDifficulty(tavoType1);
    if (debugDifficulty) Log::Info("Tavo2");
    difficulty += TavoDifficulty(tavoType2);
    if (debugDifficulty) Log::Info("Tavo3");
    difficulty += TavoDifficulty(tavoType3);
    const float multi = MultiDifficulty();
    if (debugDifficulty) Log::Info("MutliDiff: " + FloatText(multi));
    difficulty += multi;
    if (debugDifficulty) Log::Info("DIFF: " + FloatText2(difficulty));
    return difficulty;
}

// Counts cells, not steps, plus half a point per diagonal step. A path of two cells gets no
// diagonal points.
float Generation::TavoDifficulty(const BetterList<IntVector2>& tavo) const {
    float d = kDiffWeightTavoLength * float(tavo.size);
    if (tavo.size >= 3)
        for (int i = 1; i < tavo.size; ++i)
            if (tavo[i].x != tavo[i - 1].x && tavo[i].y != tavo[i - 1].y) d += kDiffWeightTavoDiagonal;
    return d;
}

// A cell visited twice adds 2 + 0.5 * 2 = 3, and a third visit adds another 0.5.
float Generation::MultiDifficulty() const {
    float d = 0;
    for (const BoardGridNode& n : boardGridNodes)
        if (n.numCrossing >= 2) d += kDiffWeightMulti + kDiffWeightMultiPip * float(n.numCrossing);
    return d;
}

// One character per cell, by its index in the current width: on a grid 4 wide, (1, 0) then (1, 1)
// reads "BF".
std::u16string Generation::TavoToString(const BetterList<IntVector2>& tavo) const {
    std::u16string s;
    for (const IntVector2& c : tavo) s += CellToChar(c);
    return s;
}

// Goes by type alone, so while paths are being laid it also counts the cells they pass through;
// after trimming it covers the trimmed grid.
int Generation::NumEmptyCellsLeft() const {
    int n = 0;
    for (const BoardCell& c : currGrid) n += c.type == CellType::Null;
    return n;
}
