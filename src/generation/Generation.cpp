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
std::string FloatText2(float f) {
    char buf[48];
    auto res = FloatChars::ToCharsFixed(buf, buf + sizeof buf, f, 2);
    return std::string(buf, res.ptr);
}
} // namespace

Generation::Generation() {
    _empty_cells.Allocate(64);
    _avaliable_adj.Allocate(8);
    _DeadEndPaths.reserve(MAX_ATT + 1);
}

std::shared_ptr<BoardLayout> Generation::GenerateGameBoard(bool& success) {
    if (debug_generation) Log::Info("START GEN GAME BOARD");
    _init_seed = _Seed;
    success = false;
    for (int attempt = 0; attempt < MaxGenerationAttempts; ++attempt) {
        if (debug_generation) Log::Info("SEED: " + std::to_string(_Seed));
        if (GenerateLevel()) {
            success = true;
            break;
        }
        _Seed += 1;
    }
    auto level = std::make_shared<BoardLayout>();
    level->size_x = _Size.x;
    level->size_y = _Size.y;
    // The working grid stays as it is after the call (the debug drawing and the cell queries read it),
    // so the level gets its own copy.
    level->layout = _CurrGrid;
    if (success) {
        level->difficulty = generated_difficulty;
        if (debug_generation) Log::Info("Generation Success");
    } else {
        level->difficulty = 0;
        if (debug_generation) Log::Info("Generation Failed: " + std::to_string(_init_seed));
    }
    return level;
}

bool Generation::GenerateLevel() {
    Random::InitState(_Seed);
    _Size = IntVector2(sizex, sizey);
    // Boards run along the longer side of the screen.
    const bool landscape = Display::width() >= Display::height();
    if ((landscape && _Size.x < _Size.y) || (!landscape && _Size.y < _Size.x)) std::swap(_Size.x, _Size.y);
    if (debug_generation) {
        Log::Info("Gen Start: " + std::to_string(_Seed));
        Log::Info("Tavo Sizes");
        Log::Info(std::to_string(tavo1Length));
        Log::Info(std::to_string(tavo2Length));
        Log::Info(std::to_string(tavo3Length));
    }
    InitGrid();
    InitGridGraph();
    _TavoType1.Clear();
    _TavoType2.Clear();
    _TavoType3.Clear();
    multi_count = 0;
    if (tavo1Length >= 1 && !PlaceTavo(tavo1Length, CellType::TYPE1, _TavoType1)) return false;
    if (tavo2Length >= 1 && !PlaceTavo(tavo2Length, CellType::TYPE2, _TavoType2)) return false;
    if (tavo3Length >= 1 && !PlaceTavo(tavo3Length, CellType::TYPE3, _TavoType3)) return false;
    SetBoardCells();
    if (shuffleTypes) ShuffleGridTypes();
    TrimLevel();
    generated_difficulty = CalculateDifficulty();
    return true;
}

void Generation::AddVisit(IntVector2 p) {
    if (++Node(p).numCrossing == 2) ++multi_count;
}

void Generation::RemoveVisit(IntVector2 p) {
    if (--Node(p).numCrossing == 1) --multi_count;
}

bool Generation::PlaceTavo(int a_TargetStepNum, CellType a_Type, BetterList<IntVector2>& tavo) {
    _DeadEndPaths.clear();
    _DeadEndPaths.emplace_back();
    _CurrPrefix = 0;
    for (int i = 1; i < tavo.size; ++i) _Segments.Mark(tavo[i - 1], tavo[i], false);
    tavo.Clear();
    bool found = false;
    IntVector2 start = GetRndEmptyCell(found);
    if (!found) return false;
    Cell(start).isEnding = true;
    Cell(start).type = a_Type;
    tavo.Add(start);
    AddVisit(start);

    int steps = 0;
    IntVector2 current = start;
    bool complete = false;
    // A path must be complete within MAX_ATT - 1 moves.
    for (int move = 0; move < MAX_ATT - 1; ++move) {
        const bool isLast = steps == a_TargetStepNum - 1;
        IntVector2 next;
        if (GetValidAdjCell(current, tavo, a_Type, isLast, next)) {
            const int step = PathRules::StepIndex(current, next);
            int32_t child = _DeadEndPaths[size_t(_CurrPrefix)].child[step];
            if (child < 0) {
                child = int32_t(_DeadEndPaths.size());
                _DeadEndPaths.emplace_back().parent = _CurrPrefix;
                _DeadEndPaths[size_t(_CurrPrefix)].child[step] = child;
            }
            _CurrPrefix = child;
            _Segments.Mark(current, next, true);
            tavo.Add(next);
            AddVisit(next);
            current = next;
            ++steps;
        } else {
            _DeadEndPaths[size_t(_CurrPrefix)].deadEnd = true;
            if (tavo.size >= 2) {
                RemoveVisit(current);
                tavo.Pop();
                _CurrPrefix = _DeadEndPaths[size_t(_CurrPrefix)].parent;
                _Segments.Mark(tavo[tavo.size - 1], current, false);
                current = tavo[tavo.size - 1];
            } else if (!isLast) {
                // Stuck on the start: nothing changes and steps only falls, so isLast stays false and
                // every remaining move would find the same nothing. Spare them; they draw nothing.
                break;
            }
            --steps;
        }
        if (steps >= a_TargetStepNum) {
            complete = true;
            break;
        }
    }
    if (!complete) {
        if (debug_generation) Log::Warning("Gen failed - MAX_ATT hit!");
        return false;
    }
    Cell(current).isEnding = true;
    Cell(current).type = a_Type;
    return true;
}

IntVector2 Generation::GetRndEmptyCell(bool& success) {
    _empty_cells.Clear();
    for (int x = 0; x < _Size.x; ++x)
        for (int y = 0; y < _Size.y; ++y) {
            IntVector2 p(x, y);
            if (Cell(p).type == CellType::NULL_ && Node(p).numCrossing == 0) _empty_cells.Add(p);
        }
    if (_empty_cells.size == 0) {
        success = false;
        if (debug_generation) Log::Warning("GenFail: Could not find empty cell");
        return IntVector2(0, 0);
    }
    success = true;
    return _empty_cells[Random::Range(0, _empty_cells.size)];
}

// currTavo is the path being laid, whose prefix node in _DeadEndPaths is kept in step with it.
bool Generation::GetValidAdjCell(IntVector2 pos, BetterList<IntVector2>& /*currTavo*/, CellType type,
                                 bool isLast, IntVector2& cell) {
    _avaliable_adj.Clear();
    const int w = _Size.x, h = _Size.y;
    if (pos.x > 0 && pos.y < h - 1) _avaliable_adj.Add(_tl);
    if (pos.y < h - 1) _avaliable_adj.Add(_tc);
    if (pos.x < w - 1 && pos.y < h - 1) _avaliable_adj.Add(_tr);
    if (pos.x < w - 1) _avaliable_adj.Add(_cr);
    if (pos.x < w - 1 && pos.y > 0) _avaliable_adj.Add(_br);
    if (pos.y > 0) _avaliable_adj.Add(_bc);
    if (pos.x > 0 && pos.y > 0) _avaliable_adj.Add(_bl);
    if (pos.x > 0) _avaliable_adj.Add(_cl);

    // A candidate is a dead end when the path extended by it is a known dead-end prefix.
    const PrefixNode& prefix = _DeadEndPaths[size_t(_CurrPrefix)];
    for (int i = _avaliable_adj.size - 1; i >= 0; --i) {
        const IntVector2 o = _avaliable_adj[i];
        const int32_t child = prefix.child[(o.x + 1) * 3 + o.y + 1];
        if (child >= 0 && _DeadEndPaths[size_t(child)].deadEnd) _avaliable_adj.RemoveAt(i);
    }
    for (int i = _avaliable_adj.size - 1; i >= 0; --i) {
        const IntVector2 o = _avaliable_adj[i];
        if (!IsConnectionValid(pos, IntVector2(pos.x + o.x, pos.y + o.y), type, isLast))
            _avaliable_adj.RemoveAt(i);
    }

    if (_avaliable_adj.size == 0) {
        cell = IntVector2(0, 0);
        return false;
    }
    const IntVector2 o = _avaliable_adj[Random::Range(0, _avaliable_adj.size)];
    cell = IntVector2(pos.x + o.x, pos.y + o.y);
    return true;
}

bool Generation::IsConnectionValid(IntVector2 a_From, IntVector2 a_To, CellType, bool isEnding) {
    if (Cell(a_To).isEnding) return false;
    const int crossings = Node(a_To).numCrossing;
    if (crossings >= maxNumCrossing) return false;
    if (maxMulti >= 0 && crossings != 0 && multi_count >= maxMulti) return false;
    if (isEnding && crossings != 0) return false;
    return !_Segments.Blocks(a_From, a_To);
}

bool Generation::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                    BetterList<int>& indices) {
    indices.Clear();
    for (int i = 0; i < list.size; ++i)
        if (list[i] == match) indices.Add(i);
    return indices.size > 0;
}

void Generation::InitGrid() {
    _CurrGrid.assign(size_t(std::max(0, _Size.x * _Size.y)), BoardCell());
}

void Generation::InitGridGraph() {
    _BoardGridNodes.assign(size_t(std::max(0, _Size.x * _Size.y)), BoardGridNode());
    _Segments.Reset(_Size);
    for (int y = 0; y < _Size.y; ++y)
        for (int x = 0; x < _Size.x; ++x) Node(IntVector2(x, y)).pos = IntVector2(x, y);
}

void Generation::SetBoardCells() {
    InitGrid();
    const std::pair<const BetterList<IntVector2>*, CellType> paths[] = {
        {&_TavoType1, CellType::TYPE1}, {&_TavoType2, CellType::TYPE2}, {&_TavoType3, CellType::TYPE3}};
    for (const auto& [list, kind] : paths) {
        for (int i = 0; i < list->size; ++i) {
            BoardCell& c = Cell((*list)[i]);
            if (i == 0 || i == list->size - 1) c.isEnding = true;
            c.type = kind;
            c.maxNumCrossing = 1;
        }
    }
    for (size_t i = 0; i < _BoardGridNodes.size(); ++i)
        if (_BoardGridNodes[i].numCrossing >= 2) {
            _CurrGrid[i].type = CellType::MULTI;
            _CurrGrid[i].maxNumCrossing = _BoardGridNodes[i].numCrossing;
        }
}

void Generation::ShuffleGridTypes() {
    if (Random::Value() > 0.33333f) {
        if (Random::Value() > 0.5f)
            SwapGridType(CellType::TYPE1, CellType::TYPE2);
        else
            SwapGridType(CellType::TYPE1, CellType::TYPE3);
    }
    if (Random::Value() > 0.5f) SwapGridType(CellType::TYPE2, CellType::TYPE3);
}

void Generation::SwapGridType(CellType a, CellType b) {
    for (BoardCell& c : _CurrGrid) {
        if (c.type == a)
            c.type = b;
        else if (c.type == b)
            c.type = a;
    }
}

void Generation::TrimLevel() {
    const int w = _Size.x, h = _Size.y;
    auto columnEmpty = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (Cell(IntVector2(x, y)).type != CellType::NULL_) return false;
        return true;
    };
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (Cell(IntVector2(x, y)).type != CellType::NULL_) return false;
        return true;
    };
    int left = 0, right = 0, bottom = 0, top = 0;
    while (left < w && columnEmpty(left)) ++left;
    // A grid without any cell (every path length 0) is left as it is.
    if (left == w) return;
    while (columnEmpty(w - 1 - right)) ++right;
    while (rowEmpty(bottom)) ++bottom;
    while (rowEmpty(h - 1 - top)) ++top;
    if (left == 0 && right == 0 && bottom == 0 && top == 0) return;

    const IntVector2 size(w - left - right, h - bottom - top);
    std::vector<BoardCell> cells(size_t(size.x * size.y));
    std::vector<BoardGridNode> nodes(size_t(size.x * size.y));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const size_t from = size_t((y + bottom) * w + x + left), to = size_t(y * size.x + x);
            cells[to] = _CurrGrid[from];
            nodes[to] = _BoardGridNodes[from];
        }
    _CurrGrid = std::move(cells);
    _BoardGridNodes = std::move(nodes);
    _Size = size;
}

float Generation::CalculateDifficulty() {
    float difficulty = 1.0f;
    if (debug_difficulty) Log::Info("Tavo1");
    difficulty += TavoDifficulty(_TavoType1);
    if (debug_difficulty) Log::Info("Tavo2");
    difficulty += TavoDifficulty(_TavoType2);
    if (debug_difficulty) Log::Info("Tavo3");
    difficulty += TavoDifficulty(_TavoType3);
    const float multi = MultiDifficulty();
    if (debug_difficulty) Log::Info("MutliDiff: " + FloatText(multi));
    difficulty += multi;
    if (debug_difficulty) Log::Info("DIFF: " + FloatText2(difficulty));
    return difficulty;
}

float Generation::TavoDifficulty(const BetterList<IntVector2>& tavo) const {
    float d = DIFF_WEIGHT_TAVO_LENGTH * float(tavo.size);
    if (tavo.size >= 3)
        for (int i = 1; i < tavo.size; ++i)
            if (tavo[i].x != tavo[i - 1].x && tavo[i].y != tavo[i - 1].y) d += DIFF_WEIGHT_TAVO_DIAGONAL;
    return d;
}

float Generation::MultiDifficulty() const {
    float d = 0;
    for (const BoardGridNode& n : _BoardGridNodes)
        if (n.numCrossing >= 2) d += DIFF_WEIGHT_MULTI + DIFF_WEIGHT_MULTI_PIP * float(n.numCrossing);
    return d;
}

std::u16string Generation::TavoToString(const BetterList<IntVector2>& tavo) const {
    std::u16string s;
    for (const IntVector2& c : tavo) s += CellToChar(c);
    return s;
}

int Generation::NumEmptyCellsLeft() const {
    int n = 0;
    for (const BoardCell& c : _CurrGrid) n += c.type == CellType::NULL_;
    return n;
}
