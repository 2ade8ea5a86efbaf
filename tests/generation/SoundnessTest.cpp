// Generated levels are sound: their cells match the generator's own paths, those paths obey the drawing
// rules, and drawing them with fingers through the path engine solves the level.
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/RandomLevelSettings.h"
#include "generation/ThemeList.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
using Segment = std::pair<std::pair<int, int>, std::pair<int, int>>;
// A segment's key, the same whichever way it is drawn.
Segment SegmentKey(std::pair<int, int> a, std::pair<int, int> b) {
    // Pairs compare by x, then by y: the step (1,0) to (0,1) and its reverse both become {(0,1),
    // (1,0)}.
    return a < b ? Segment{a, b} : Segment{b, a};
}

// The two vectors run in parallel. Paths of length 0 are left out, so an index here can differ
// from the generator's path number.
struct Paths {
    std::vector<std::vector<IntVector2>> cells; // in the level's (trimmed) coordinates
    std::vector<CellType> kinds;
};

// Checks the level against the generator's paths with rules of its own; returns the paths on success.
::testing::AssertionResult CheckLevel(const Generation& gen, const BoardLayout& level, const int lengths[3],
                                      Paths& out) {
    // The lists are the generator's working state, so gen must not have generated another level
    // since this one.
    const BetterList<IntVector2>* lists[3] = {&gen.tavoType1, &gen.tavoType2, &gen.tavoType3};
    // Starting beyond both ends lets the first cell set all four bounds.
    IntVector2 lo{1 << 20, 1 << 20}, hi{-1, -1};
    for (int p = 0; p < 3; ++p) {
        // Length counts steps and a path has one cell more: length 4 gives 5 cells, while length 0
        // means no path at all.
        const int expectedCells = lengths[p] >= 1 ? lengths[p] + 1 : 0;
        if (lists[p]->size != expectedCells)
            return ::testing::AssertionFailure() << "path " << p << " has " << lists[p]->size << " cells";
        for (const IntVector2& c : *lists[p]) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    }
    // Trimming keeps exactly the window the paths cover.
    if (level.sizeX != hi.x - lo.x + 1 || level.sizeY != hi.y - lo.y + 1)
        return ::testing::AssertionFailure()
               << "level " << level.sizeX << "x" << level.sizeY << " is not the paths' window";
    // Both containers are shared by the three paths, so visits add up across paths and a segment
    // drawn by one path is barred to the others too.
    std::map<std::pair<int, int>, int> visits;
    std::set<Segment> segments;
    out = {};
    for (int p = 0; p < 3; ++p) {
        if (lists[p]->size == 0) continue;
        std::vector<IntVector2> path;
        // Moves the cell from the generator's coordinates to the level's: with lo at (2,1), the
        // cell (4,1) becomes (2,0).
        for (const IntVector2& c : *lists[p]) path.push_back(c - lo);
        for (size_t i = 0; i < path.size(); ++i) {
            ++visits[{path[i].x, path[i].y}];
            if (i == 0) continue;
            const IntVector2 a = path[i - 1], b = path[i];
            // Diagonal steps are allowed, so each axis may change by at most 1; a == b catches a
            // step that stays in place.
            if (std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1 || a == b)
                return ::testing::AssertionFailure() << "path " << p << " jumps at step " << i;
            const Segment key = SegmentKey({a.x, a.y}, {b.x, b.y});
            if (!segments.insert(key).second)
                return ::testing::AssertionFailure() << "segment used twice at path " << p << " step " << i;
        }
        out.cells.push_back(path);
        // The first cell is an ending, which the checks below require to have exactly one visit,
        // so its type is the path's own kind and not MULTI.
        out.kinds.push_back(level.At(path[0].x, path[0].y).type);
    }
    for (const auto& [a, b] : segments)
        if (a.first != b.first && a.second != b.second) {
            // The other diagonal of the same unit square: for (0,0)-(1,1) it is (0,1)-(1,0). Two
            // such segments share no cell, so the visit counts cannot show the crossing.
            const Segment other = SegmentKey({a.first, b.second}, {b.first, a.second});
            if (segments.count(other)) return ::testing::AssertionFailure() << "diagonal segments cross";
        }
    std::set<CellType> kinds(out.kinds.begin(), out.kinds.end());
    // The set drops duplicates, so a smaller size means that two paths share a kind. Replay reads
    // paths back by kind and needs them distinct.
    if (kinds.size() != out.kinds.size() || kinds.count(CellType::MULTI) || kinds.count(CellType::Null))
        return ::testing::AssertionFailure() << "path kinds are not distinct shape kinds";
    int nodes = 0;
    for (int y = 0; y < level.sizeY; ++y)
        for (int x = 0; x < level.sizeX; ++x) {
            const BoardCell& c = level.At(x, y);
            const int k = visits.count({x, y}) ? visits[{x, y}] : 0;
            bool ending = false;
            // Later paths overwrite the owner, which does no harm: it is used only when k is 1,
            // and then a single path holds the cell.
            int owner = -1;
            for (size_t p = 0; p < out.cells.size(); ++p) {
                const auto& path = out.cells[p];
                if (path.front() == IntVector2(x, y) || path.back() == IntVector2(x, y)) ending = true;
                if (std::find(path.begin(), path.end(), IntVector2(x, y)) != path.end()) owner = int(p);
            }
            if (c.isEnding && c.type == CellType::MULTI)
                return ::testing::AssertionFailure() << "MULTI ending";
            // Compares both ways: an ending without its mark fails, and so does a mark where no
            // path ends.
            if (c.isEnding != ending)
                return ::testing::AssertionFailure() << "ending mark wrong at " << x << "," << y;
            // In a cell this field is the exact number of visits it asks for, 0 where no path
            // goes; in gen the field of the same name is the upper limit.
            if (c.maxNumCrossing != k)
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " wants "
                                                     << c.maxNumCrossing << " visits, the paths make " << k;
            if (k > gen.maxNumCrossing) return ::testing::AssertionFailure() << "too many visits";
            if (ending && k != 1) return ::testing::AssertionFailure() << "an ending is crossed";
            // Two visits make a cell MULTI whether they come from two paths or from one path that
            // returns.
            const CellType want = k == 0   ? CellType::Null
                                  : k == 1 ? out.kinds[size_t(owner)]
                                           : CellType::MULTI;
            if (c.type != want)
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " has wrong type";
            nodes += k >= 2;
        }
    // A negative maxMulti means no limit on the number of MULTI cells.
    if (gen.maxMulti >= 0 && nodes > gen.maxMulti) return ::testing::AssertionFailure() << "too many nodes";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Replay(TouchHarness& harness, const BoardLayout& level, const Paths& paths) {
    harness.Load(level);
    // Were the level solved on loading, the last check here would prove nothing about the drawing.
    if (harness.Solved()) return ::testing::AssertionFailure() << "solved before drawing";
    for (size_t p = 0; p < paths.cells.size(); ++p) {
        harness.DrawPath(paths.cells[p]);
        // Compared right after each path is drawn, so a step the engine did not take is reported
        // for the path it belongs to.
        if (harness.Path(paths.kinds[p]) != paths.cells[p])
            return ::testing::AssertionFailure() << "the engine refused part of path " << p;
    }
    if (!harness.Solved()) return ::testing::AssertionFailure() << "drawn paths do not solve the level";
    return ::testing::AssertionSuccess();
}

struct Tally {
    // multi counts MULTI cells, not levels; replayed counts only levels that passed both the check
    // and the drawing.
    int levels = 0, failed = 0, multi = 0, replayed = 0;
};

// Checks one generated level; replays it through the engine when asked.
void Verify(Generation& gen, bool ok, const BoardLayout& level, TouchHarness* harness, Tally& tally,
            const std::string& what) {
    ++tally.levels;
    // A failed board has no finished paths to compare, so it is only counted and checked for
    // difficulty 0.
    if (!ok) {
        ++tally.failed;
        EXPECT_EQ(level.difficulty, 0) << what;
        return;
    }
    // Read after generation, because a theme draws the lengths itself while it makes the board.
    const int lengths[3] = {gen.tavo1Length, gen.tavo2Length, gen.tavo3Length};
    Paths paths;
    // ASSERT leaves only this helper, so the callers ask HasFatalFailure to stop their own loops.
    ASSERT_TRUE(CheckLevel(gen, level, lengths, paths)) << what;
    for (const BoardCell& c : level.layout) tally.multi += c.type == CellType::MULTI;
    if (harness) {
        ASSERT_TRUE(Replay(*harness, level, paths)) << what;
        ++tally.replayed;
    }
}

// Seeds per setting: every one is checked by the rules above, every REPLAY_EVERY-th also drawn.
constexpr int kSeeds = 1000;
// With 1000 seeds this draws 100 levels per theme in portrait, and 25 of the 250 in landscape.
constexpr int kReplayEvery = 10;
} // namespace

TEST(GenerationSoundness, ThemeLevelsMatchTheirPathsAndReplaySolvesThem) {
    ThemeList list;
    list.InitLocalThemes();
    TouchHarness harness;
    for (bool landscape : {false, true}) {
        // The orientation holds for the life of this object, so it must be declared before any
        // board of the pass is generated.
        GenerationReport::OrientationScope orientation(landscape);
        for (size_t t = 0; t < list.themes.size(); ++t) {
            Tally tally;
            Generation gen;
            for (int seed = 0; seed < (landscape ? kSeeds / 4 : kSeeds); ++seed) {
                // A theme's tries move on through nearby seeds, so consecutive starts are set 7919
                // apart to keep their ranges from overlapping. Seed 2 of theme 3 starts at 15841.
                const int start = 7919 * seed + int(t);
                auto level = list.themes[t].GenerateBoard(start, gen);
                // GenerateBoard hands back no success flag; a difficulty of 0 marks failure.
                const bool ok = level->difficulty > 0;
                Verify(gen, ok, *level, seed % kReplayEvery == 0 ? &harness : nullptr, tally,
                       "theme " + std::to_string(t) + " seed " + std::to_string(start));
                if (HasFatalFailure()) return;
            }
            // Unlike the button settings below, a theme has to give a board for every start tried
            // here.
            EXPECT_EQ(tally.failed, 0) << "theme " << t;
            EXPECT_GT(tally.replayed, 0);
            // Every theme allows crossings, and they do happen.
            EXPECT_GT(tally.multi, 0) << "theme " << t;
        }
    }
}

TEST(GenerationSoundness, RandomLevelButtonSettings) {
    TouchHarness harness;
    for (bool landscape : {false, true}) {
        GenerationReport::OrientationScope orientation(landscape);
        for (const RandomLevelSettings& b : kRandomLevelButtons)
            for (int maxMulti : {-1, 2}) {
                Tally tally;
                Generation gen;
                gen.maxMulti = maxMulti;
                // Set once, not per level: the seed carries on from wherever the last generation
                // left it, and the first level starts at 1001.
                gen.seed = 1000;
                for (int i = 0; i < kSeeds / 2; ++i) {
                    // The buttons leave seed to level play, which adds 1 before each random level.
                    gen.seed += 1;
                    b.ApplyTo(gen);
                    bool ok = false;
                    auto level = gen.GenerateGameBoard(ok);
                    Verify(gen, ok, *level, i % kReplayEvery == 0 ? &harness : nullptr, tally,
                           "button " + std::to_string(b.sizex) + "x" + std::to_string(b.sizey) + " seed " +
                               std::to_string(gen.seed));
                    if (HasFatalFailure()) return;
                }
                // Tight budgets of nodes do fail at times (a failed board has difficulty 0, checked above).
                EXPECT_GT(tally.levels - tally.failed, tally.levels / 2)
                    << "button " << b.sizex << "x" << b.sizey << " maxMulti " << maxMulti;
                EXPECT_GT(tally.replayed, 0);
                // Without a MULTI cell, the rules on crossings in CheckLevel would pass without
                // having been put to use.
                EXPECT_GT(tally.multi, 0);
            }
    }
}
