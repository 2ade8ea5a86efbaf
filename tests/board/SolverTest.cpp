// The solver on hand-made boards with known answers, on malformed layouts, and against a literal
// re-reading of the drawing rules on many small generated and altered levels.
#include "board/Solver.h"
#include "engine/Random.h"
#include "generation/Generation.h"
#include "generation/LevelText.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Cells = std::vector<IntVector2>;

// The header's width comes from the first row: cells stand at every second character, so ". . ."
// has 5 characters and gives (5 + 1) / 2 = 3. `rows` must therefore hold at least one row. Text
// that fails to parse is recorded as a test failure, and an empty layout comes back.
BoardLayout Level(const std::vector<std::string>& rows) {
    std::string text = "level " + std::to_string((rows[0].size() + 1) / 2) + "x" +
                       std::to_string(rows.size()) + " difficulty 0\n";
    for (const auto& r : rows) text += r + "\n";
    std::vector<BoardLayout> out;
    std::string error;
    EXPECT_TRUE(ParseLevels(text, out, error)) << error;
    return out.empty() ? BoardLayout() : out[0];
}

// The drawing rules read literally: paths as cell lists, a forward move checked by kind and capacity and
// by the blocking test over all three lists. It draws the kinds one after the other from their first
// ending and counts the distinct segment sets that leave every cell complete.
class ReferenceSolver {
public:
    // The layout is held by reference, so it must outlive the solver; a temporary lasts until the
    // end of the full expression, which is enough for `ReferenceSolver(Level(...), 10).Count()`.
    ReferenceSolver(const BoardLayout& l, int limit) : l_(l), limit_(limit), count_(l.layout.size(), 0) {
        // Kinds are numbered 0 to 2 and stand for the cell types k + 2. A kind with no cell on the
        // board stays out of kinds_, so Draw never looks for its ending.
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < int(l.layout.size()); ++i)
                if (int(l.layout[size_t(i)].type) == k + 2) {
                    kinds_.push_back(k);
                    break;
                }
    }
    // Draw stops once `limit` distinct sets are found, so the result means "this many" below the
    // limit and "at least this many" at it.
    int Count() {
        Draw(0);
        return int(found_.size());
    }

private:
    const BoardCell& Cell(IntVector2 p) const { return l_.At(p.x, p.y); }
    // Returns a reference because Draw and Extend raise the count on entering a cell and lower it
    // again on the way back.
    int& Visits(IntVector2 p) { return count_[size_t(p.x + p.y * l_.sizeX)]; }

    // The starting ending counts as the first of the two, so a path becomes complete as it reaches
    // its second ending.
    bool Complete(const std::vector<IntVector2>& path) const {
        int ends = 0;
        for (IntVector2 c : path) ends += Cell(c).isEnding;
        return ends >= 2;
    }

    // Tells whether a and b stand next to each other somewhere in the path, in either order. With
    // `active` set, pairs that touch the last two positions are ignored: in a path of 5 cells only
    // positions 0 to 2 count. Nothing is lost by that for a step from the path's last cell, since
    // re-using one of those late segments would mean going to the cell before it, which Extend
    // refuses by itself.
    bool Linked(const std::vector<IntVector2>& path, IntVector2 a, IntVector2 b, bool active) const {
        const int n = int(path.size());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (path[size_t(i)] == a && path[size_t(j)] == b && std::abs(i - j) <= 1 &&
                    !(active && (i >= n - 2 || j >= n - 2)))
                    return true;
        return false;
    }

    // A step is stopped by its own segment or, if it is diagonal, by the other diagonal of the
    // same square. For (0, 0) to (1, 1) the second loop looks for (0, 1)-(1, 0). It passes false
    // for `active`, so the newest segments of the path being drawn block a crossing too.
    bool Blocked(IntVector2 a, IntVector2 b, int activeKind) const {
        for (int k = 0; k < 3; ++k)
            if (Linked(paths_[k], a, b, k == activeKind)) return true;
        if (a.x == b.x || a.y == b.y) return false;
        for (int k = 0; k < 3; ++k)
            if (Linked(paths_[k], {a.x, b.y}, {b.x, a.y}, false)) return true;
        return false;
    }

    // From a shape the path may go to a node or to the same type. From a node the cell's own type
    // says nothing about the path, so `kind` decides: a TYPE1 path on a node cannot go on to a
    // TYPE2 cell. The target must also have a visit left.
    bool ValidType(CellType kind, IntVector2 a, IntVector2 b) {
        const CellType ta = Cell(a).type, tb = Cell(b).type;
        const bool typeOk = tb == CellType::MULTI || tb == ta || (ta == CellType::MULTI && tb == kind);
        return typeOk && Visits(b) < Cell(b).maxNumCrossing;
    }

    // Recurses over the kinds: Extend calls back with the next index once a path is complete, and
    // an index past the last kind means that a whole drawing is on the board.
    void Draw(size_t kindIndex) {
        if (int(found_.size()) >= limit_) return;
        if (kindIndex == kinds_.size()) {
            // Joined endings are not enough: a drawing that leaves one cell short of its visits is
            // dropped here.
            for (size_t i = 0; i < l_.layout.size(); ++i)
                if (count_[i] < l_.layout[i].maxNumCrossing) return;
            // Each segment is stored with its smaller cell index first, in a set per kind, so
            // neither direction nor order of drawing matters. On {"A 2 A", "a a ."} both ways
            // round the loop give the segments 1-3, 1-4 and 3-4 beside 0-1 and 1-2, and count as
            // one solution.
            std::array<std::set<std::pair<int, int>>, 3> key;
            for (int k = 0; k < 3; ++k)
                for (size_t i = 1; i < paths_[k].size(); ++i) {
                    const int a = paths_[k][i - 1].x + paths_[k][i - 1].y * l_.sizeX;
                    const int b = paths_[k][i].x + paths_[k][i].y * l_.sizeX;
                    key[size_t(k)].insert({std::min(a, b), std::max(a, b)});
                }
            found_.insert(key);
            return;
        }
        const int k = kinds_[kindIndex];
        // Only the first ending in row order is tried, hence the return inside the loop. Starting
        // from the other ending would draw the same segments backwards.
        for (int i = 0; i < int(l_.layout.size()); ++i) {
            const IntVector2 start(i % l_.sizeX, i / l_.sizeX);
            if (int(Cell(start).type) != k + 2 || !Cell(start).isEnding) continue;
            paths_[k] = {start};
            // The start is never entered by a move, so its visit is counted here and taken back
            // after the search.
            ++Visits(start);
            Extend(kindIndex);
            --Visits(start);
            paths_[k].clear();
            return;
        }
    }

    // Depth-first search from the path's last cell. Each accepted step uses up one visit of a
    // cell, which bounds the depth, and each is undone before the next neighbour is tried.
    void Extend(size_t kindIndex) {
        const int k = kinds_[kindIndex];
        std::vector<IntVector2>& path = paths_[k];
        // A path ends at its second ending and is never drawn past it. It stays in paths_ while
        // the later kinds are drawn, so that it can block them.
        if (Complete(path)) {
            Draw(kindIndex + 1);
            return;
        }
        const IntVector2 s = path.back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const IntVector2 c(s.x + dx, s.y + dy);
                if (c == s || !l_.InBounds(c)) continue;
                // Blocked does not see this case, because Linked leaves the tail of the active
                // path out.
                if (path.size() >= 2 && path[path.size() - 2] == c) continue; // that is a step back
                if (!ValidType(CellType(k + 2), s, c) || Blocked(s, c, k)) continue;
                path.push_back(c);
                ++Visits(c);
                Extend(kindIndex);
                --Visits(c);
                path.pop_back();
            }
    }

    const BoardLayout& l_;
    const int limit_;
    std::vector<int> count_;
    std::vector<int> kinds_;
    std::array<std::vector<IntVector2>, 3> paths_;
    // A set of keys, so drawings that differ only in order or direction are stored once.
    std::set<std::array<std::set<std::pair<int, int>>, 3>> found_;
};

TEST(SolverTest, HandMadeBoardsHaveTheirKnownSolutionCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int solutions; // with a limit of 10
    } cases[] = {
        {"the tutorial board", {". . .", "A a A", ". . ."}, 1},
        {"a square walked either way round", {"A a", "a A"}, 2},
        {"a full 3 x 3 from corner to corner", {"A a a", "a a a", "a a A"}, 8},
        {"two paths whose diagonals would cross", {"A B", "B A"}, 0},
        {"two paths side by side", {"A B", "A B"}, 1},
        {"a node one path passes twice, round a loop either way", {"A 2 A", "a a ."}, 1},
        {"a node whose second pass would re-use a segment", {"A 2 A", "a . a"}, 0},
        {"a node the only path can pass just once", {". . .", "A 2 A", ". . ."}, 0},
        {"a node shared by two kinds", {"A 2 A", "B . B"}, 1},
        {"a three-pip node with too few neighbours", {"A 3 A", "a . a"}, 0},
        {"a cell cut off from its kind", {"A a A", ". . .", ". . a"}, 0},
        {"an ending boxed in by another kind", {"A b B", "b b b", "B b A"}, 0},
        {"a cell with one neighbour that is not an ending", {"a A a", ". . A"}, 0},
    };
    // The largest known count is 8, below the limit of 10, so no count is cut off and a surplus
    // solution would show.
    for (const Case& c : cases) {
        const SolverResult r = Solver::Solve(Level(c.rows), 10);
        EXPECT_FALSE(r.malformed) << c.what << ": " << r.error;
        EXPECT_EQ(r.solutionCount, c.solutions) << c.what;
        EXPECT_EQ(r.solvable, c.solutions > 0) << c.what;
        EXPECT_TRUE(r.complete) << c.what;
        // The reference solver has to give the known answers as well, before the sampled levels
        // are judged by it.
        EXPECT_EQ(ReferenceSolver(Level(c.rows), 10).Count(), c.solutions) << c.what;
    }
}

TEST(SolverTest, ReturnsTheSolutionPathsFromTheFirstEnding) {
    const SolverResult r = Solver::Solve(Level({"A 2 A", "B . B"}));
    ASSERT_TRUE(r.Unique());
    EXPECT_EQ(r.paths[0], (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(r.paths[1], (Cells{{0, 1}, {1, 0}, {2, 1}}));
    EXPECT_TRUE(r.paths[2].empty());

    // Both ways round the loop draw the same segments: one solution, given in one of its two orders.
    const SolverResult loop = Solver::Solve(Level({"A 2 A", "a a ."}));
    EXPECT_TRUE(loop.Unique());
    const Cells clockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}, {2, 0}};
    const Cells anticlockwise{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}};
    EXPECT_TRUE(loop.paths[0] == clockwise || loop.paths[0] == anticlockwise);
}

TEST(SolverTest, StopsAtTheSolutionLimitAndTheMoveBudget) {
    // Sixteen cells of one kind with endings in opposite corners have many solutions, so both the
    // limit of 2 and the budget of 5 moves end the search early.
    const BoardLayout open = Level({"A a a a", "a a a a", "a a a a", "a a a A"});
    const SolverResult two = Solver::Solve(open, 2);
    EXPECT_EQ(two.solutionCount, 2);
    // Stopping at the solution limit still counts as complete; only running out of moves clears
    // the flag.
    EXPECT_TRUE(two.complete);
    EXPECT_FALSE(two.Unique());

    const SolverResult starved = Solver::Solve(open, 1000, 5);
    EXPECT_FALSE(starved.complete);
    EXPECT_EQ(starved.nodes, 5u);
    // A search that was cut short cannot rule out a second solution, so it must not claim a unique
    // one.
    EXPECT_FALSE(starved.Unique());
}

TEST(SolverTest, RefusesMalformedLayouts) {
    // The layout is taken by value, so each case changes its own copy and `base` stays valid.
    auto withCell = [](BoardLayout l, int x, int y, BoardCell c) {
        l.At(x, y) = c;
        return l;
    };
    const BoardLayout base = Level({"A a A", ". . ."});
    BoardCell multiEnding(CellType::MULTI, true);
    multiEnding.maxNumCrossing = 2;
    BoardCell heavyShape(CellType::TYPE1, false);
    heavyShape.maxNumCrossing = 2;
    BoardCell noPips(CellType::MULTI, false);
    noPips.maxNumCrossing = 0;
    // The size still says 3 x 2, so 6 cells are expected where 5 are left.
    BoardLayout shortArray = base;
    shortArray.layout.pop_back();
    BoardLayout huge;
    // 17 x 16 is 272 cells, just one column more than the 256 allowed.
    huge.Reset({17, 16});
    BoardLayout empty;
    // Each layout breaks one rule. `base` has two TYPE1 endings, so replacing one by a plain shape
    // leaves 1, and turning the middle cell into an ending makes 3.
    struct Case {
        BoardLayout layout;
        const char* error;
    } cases[] = {
        {withCell(base, 2, 0, BoardCell(CellType::TYPE1, false)), "TYPE1 needs 2 endings, has 1"},
        {withCell(base, 1, 0, BoardCell(CellType::TYPE1, true)), "TYPE1 needs 2 endings, has 3"},
        {withCell(base, 0, 1, multiEnding), "cell (0, 1) is an ending but not a shape"},
        {withCell(base, 1, 0, heavyShape), "cell (1, 0) is a shape needing 2 visits"},
        {withCell(base, 1, 1, noPips), "cell (1, 1) is a node without pips"},
        {Level({". .", ". 2"}), "no shape cells"},
        {shortArray, "cell array holds 5 cells, size needs 6"},
        {huge, "size 17x16 has more than 256 cells"},
        {empty, "size 0x0 is empty"},
    };
    for (const Case& c : cases) {
        const SolverResult r = Solver::Solve(c.layout);
        EXPECT_TRUE(r.malformed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.solvable);
    }
}

// Small levels from the generator, and the same levels with one cell changed (a shape turned into a node
// or another kind, pips moved up or down), which makes many of them ambiguous or unsolvable.
std::vector<BoardLayout> SampleLevels() {
    std::vector<BoardLayout> levels;
    Generation gen;
    // The seeds are fixed, so every call returns the same levels and the tests that use them work
    // on one sample.
    RandomGenerator rng(77);
    for (int i = 0; i < 120; ++i) {
        // Range leaves out its upper bound, as the index into the cell array below needs: the
        // sides are 3 or 4.
        gen.sizex = rng.Range(3, 5);
        gen.sizey = rng.Range(3, 5);
        gen.tavo1Length = rng.Range(2, 8);
        gen.tavo2Length = rng.Range(0, 6);
        gen.tavo3Length = rng.Range(0, 4);
        gen.maxNumCrossing = rng.Range(1, 4);
        gen.maxMulti = -1;
        gen.seed = 500 + i;
        bool ok = false;
        const BoardLayout level = *gen.GenerateGameBoard(ok);
        if (!ok) continue;
        levels.push_back(level);
        BoardLayout changed = level;
        BoardCell& c = changed.layout[size_t(rng.Range(0, int(changed.layout.size())))];
        if (c.type == CellType::MULTI) {
            c.maxNumCrossing += rng.Range(0, 2) ? 1 : -1;
            // A node needs at least two pips here, so a 2 lowered to 1 becomes a plain TYPE1
            // shape.
            if (c.maxNumCrossing < 2) c = BoardCell(CellType::TYPE1, false);
        } else if (c.type != CellType::Null && !c.isEnding) {
            // Endings match none of the branches, which keeps two per kind; when one is picked,
            // the copy stays equal to its original.
            if (rng.Range(0, 2)) {
                c.type = CellType::MULTI;
                c.maxNumCrossing = 2;
            } else {
                c.type = c.type == CellType::TYPE1 ? CellType::TYPE2 : CellType::TYPE1;
            }
        } else if (c.type == CellType::Null) {
            c = BoardCell(CellType::MULTI, false);
            c.maxNumCrossing = 2;
        }
        std::string error;
        // A change can break the layout rules, for instance by making a shape of a kind that has
        // no endings on this board. Such copies are dropped, as the tests expect levels that are
        // not malformed.
        if (Solver::CheckLayout(changed, error)) levels.push_back(changed);
    }
    return levels;
}

TEST(SolverTest, AgreesWithTheLiteralRulesOnSmallLevels) {
    constexpr int kLimit = 30;
    int unique = 0, ambiguous = 0, unsolvable = 0;
    for (const BoardLayout& level : SampleLevels()) {
        const SolverResult r = Solver::Solve(level, kLimit);
        ASSERT_FALSE(r.malformed) << r.error;
        // Both solvers get the same limit, so a level with more than 30 solutions compares 30 with
        // 30.
        const int expected = ReferenceSolver(level, kLimit).Count();
        EXPECT_EQ(r.solutionCount, expected) << FormatLevel(level);
        unique += expected == 1;
        ambiguous += expected > 1;
        unsolvable += expected == 0;
    }
    // The sample must exercise all three outcomes to mean anything.
    EXPECT_GT(unique, 20);
    EXPECT_GT(ambiguous, 20);
    EXPECT_GT(unsolvable, 20);
}

TEST(SolverTest, LargeBoardsGetTheSameSearchAsSmallOnes) {
    // Set in a 16 x 16 board of empty cells, a level keeps its solutions, and the search takes the same
    // decisions in the same order: the empty margin changes nothing.
    constexpr int kSide = 16, kDx = 5, kDy = 9;
    // The level sits at (5, 9) with sides of 4 at most, so it ends by column 8 and row 12 and has
    // empty cells on every side.
    for (const BoardLayout& level : SampleLevels()) {
        BoardLayout big;
        big.Reset({kSide, kSide});
        for (int y = 0; y < level.sizeY; ++y)
            for (int x = 0; x < level.sizeX; ++x) big.At(x + kDx, y + kDy) = level.At(x, y);
        const SolverResult small = Solver::Solve(level, 30), wide = Solver::Solve(big, 30);
        ASSERT_FALSE(wide.malformed) << wide.error;
        EXPECT_EQ(wide.solutionCount, small.solutionCount) << FormatLevel(level);
        // Equal move counts are the stricter check: a search that wandered into the margin could
        // still find the same solutions.
        EXPECT_EQ(wide.nodes, small.nodes) << FormatLevel(level);
        for (size_t k = 0; k < 3; ++k) {
            Cells shifted;
            for (IntVector2 c : small.paths[k]) shifted.push_back({c.x + kDx, c.y + kDy});
            EXPECT_EQ(wide.paths[k], shifted);
        }
    }
}

TEST(SolverTest, ItsSolutionsSolveTheLevelInTheRulesEngine) {
    int replayed = 0;
    for (const BoardLayout& level : SampleLevels()) {
        // One solution is enough to replay, so ambiguous levels take part too.
        const SolverResult r = Solver::Solve(level, 1);
        if (!r.solvable) continue;
        TouchHarness h;
        h.Load(level);
        for (const Cells& path : r.paths)
            if (!path.empty()) h.DrawPath(path);
        EXPECT_TRUE(h.Solved()) << FormatLevel(level);
        EXPECT_EQ(h.BrokenInvariant(), "");
        // Paths are indexed by kind, 0 to 2 for the cell types 2 to 4. A kind without a path must
        // be empty in the engine as well.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(h.Path(CellType(k + 2)), r.paths[size_t(k)]);
        ++replayed;
    }
    // Guards against a pass in which hardly any level was solvable and little was replayed.
    EXPECT_GT(replayed, 60);
}

} // namespace
