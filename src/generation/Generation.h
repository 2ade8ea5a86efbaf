// The seeded level generator: lays one random path per shape kind, turns the paths into a level, trims it
// and scores its difficulty.
#pragma once
#include "board/BoardData.h"
#include "board/BoardGridNode.h"
#include "board/PathRules.h"
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "engine/Maths.h"
#include "engine/Mesh.h"

#include <memory>
#include <string>
#include <vector>

class Generation : public Singleton<Generation> {
public:
    static constexpr int kMaxAtt = 1000;
    static constexpr int kMaxGenerationAttempts = 25;
    static constexpr float kDiffWeightTavoLength = 1.0f;
    static constexpr float kDiffWeightTavoDiagonal = 0.5f;
    static constexpr float kDiffWeightMulti = 2.0f;
    static constexpr float kDiffWeightMultiPip = 0.5f;

    // Settings, written by the themes and the random-level buttons; they persist between calls.
    int seed = 0;
    int sizex = 4, sizey = 4;
    // Steps of each kind's path (a path of n steps visits n + 1 cells); 0 or less leaves the kind out.
    int tavo1Length = 4, tavo2Length = 4, tavo3Length = 0;
    // Most visits one cell may get from all paths together.
    int maxNumCrossing = 2;
    // Most cells that may be crossed more than once; negative: no limit.
    int maxMulti = -1;
    bool shuffleTypes = true;
    bool debugGeneration = false;
    bool debugDifficulty = false;
    Vector3 drawOffset{5, -2, 0};

    // Working state of the last attempt.
    IntVector2 size;
    std::vector<BoardCell> currGrid;
    std::vector<BoardGridNode> boardGridNodes;
    BetterList<IntVector2> tavoType1, tavoType2, tavoType3;
    // The path prefixes known to lead nowhere for the path being laid. Every prefix looked up or added is
    // the path being laid, or it plus one cell, so the set is kept as a prefix tree walked along with the
    // path: one node per prefix (a distinct cell sequence, as its TavoToString form is), children by step.
    struct PrefixNode {
        int32_t parent = -1;
        int32_t child[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
        bool deadEnd = false;
    };
    std::vector<PrefixNode> deadEndPaths;
    int multiCount = 0;
    float generatedDifficulty = 0;
    int initSeed = 0;
    // Path steps tried, forward and back, since the generator was made: the work its levels took, the
    // same on every machine.
    uint64_t movesMade = 0;

    Generation();

    // Development aids, not used in play: the working grid as circles at (x, -y) plus drawOffset
    // (white empty, cyan node, blue/red/green for the three kinds, endings ringed twice more) and a
    // path as a line, both into one debug mesh on a child object. ClearDebugDrawing empties it.
    void DrawCurrGrid();
    void DrawTavo(const BetterList<IntVector2>& tavo, Color colour);
    void ClearDebugDrawing();
    Mesh* DebugMesh();

    void Init() override { size = IntVector2(0, 0); }

    // One level from the current settings and seed, trying up to MaxGenerationAttempts seeds. On success
    // seed is the seed that worked; on failure the layout has difficulty 0 and unfinished content.
    std::shared_ptr<BoardLayout> GenerateGameBoard(bool& success);
    // One attempt with the current seed.
    bool GenerateLevel();
    bool PlaceTavo(int targetStepNum, CellType type, BetterList<IntVector2>& tavo);
    IntVector2 GetRndEmptyCell(bool& success);
    bool GetValidAdjCell(IntVector2 pos, BetterList<IntVector2>& currTavo, CellType type, bool isLast,
                         IntVector2& cell);
    bool IsConnectionValid(IntVector2 from, IntVector2 to, CellType type, bool isEnding);
    static bool IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                   BetterList<int>& indices);

    void InitGrid();
    void InitGridGraph();
    void SetBoardCells();
    void ShuffleGridTypes();
    void SwapGridType(CellType a, CellType b);
    void TrimLevel();

    float CalculateDifficulty();
    float TavoDifficulty(const BetterList<IntVector2>& tavo) const;
    float MultiDifficulty() const;

    std::u16string TavoToString(const BetterList<IntVector2>& tavo) const;
    char16_t CellToChar(IntVector2 cell) const { return char16_t(65 + cell.y * size.x + cell.x); }
    int NumEmptyCellsLeft() const;

private:
    BoardCell& Cell(IntVector2 p) { return currGrid[size_t(p.y * size.x + p.x)]; }
    BoardGridNode& Node(IntVector2 p) { return boardGridNodes[size_t(p.y * size.x + p.x)]; }
    const BoardGridNode& Node(IntVector2 p) const { return boardGridNodes[size_t(p.y * size.x + p.x)]; }
    void AddVisit(IntVector2 p);
    void RemoveVisit(IntVector2 p);
    BetterList<IntVector2> emptyCells_, avaliableAdj_;
    // A drawn segment is two consecutive cells of a path list; every list change marks or clears it here.
    SegmentMap segments_;
    // The node of deadEndPaths for the path being laid.
    int32_t currPrefix_ = -1;
    const IntVector2 tl_{-1, 1}, tc_{0, 1}, tr_{1, 1}, cl_{-1, 0}, cr_{1, 0}, bl_{-1, -1}, bc_{0, -1},
        br_{1, -1};
};
