// Random touch sequences on random small boards never break the engine's invariants.
#include "board/PathEngine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using CT = CellType;

// Any mix of kinds, endings and node sizes, solvable or not: the rules must hold on every board. One or
// two kinds and plenty of nodes keep the paths long enough to meet each other.
BoardLayout RandomLayout(RandomGenerator& rng) {
    BoardLayout layout;
    layout.Reset({rng.Range(2, 6), rng.Range(2, 6)});
    int kinds = rng.Range(1, 4);
    for (BoardCell& cell : layout.layout) {
        int roll = rng.Range(0, 10);
        if (roll < 1) continue;
        if (roll < 5) {
            cell = BoardCell(CT::MULTI, false);
            cell.maxNumCrossing = rng.Range(1, 5);
        } else {
            cell = BoardCell(CT(int(CT::TYPE1) + rng.Range(0, kinds)), rng.Range(0, 3) == 0);
        }
    }
    return layout;
}

IntVector2 RandomCell(RandomGenerator& rng, const GameBoard& board) {
    return {rng.Range(0, board.SizeX()), rng.Range(0, board.SizeY())};
}

// Touch-downs land on endings or drawn cells most of the time, so that paths start, resume and restart.
IntVector2 DownCell(RandomGenerator& rng, const TouchHarness& h) {
    std::vector<IntVector2> useful;
    for (int y = 0; y < h.board->SizeY(); ++y)
        for (int x = 0; x < h.board->SizeX(); ++x)
            if (h.board->IsNodeEnding({x, y})) useful.push_back({x, y});
    for (int k = 0; k < 3; ++k)
        for (IntVector2 c : *h.Engine().GetPath(k)) useful.push_back(c);
    if (useful.empty() || rng.Range(0, 4) == 0) return RandomCell(rng, *h.board);
    return useful[size_t(rng.Range(0, int(useful.size())))];
}

// One of the selected cell's neighbours most of the time, so drags get somewhere.
IntVector2 NextCell(RandomGenerator& rng, const TouchHarness& h) {
    if (!h.Engine().IsDragging() || rng.Range(0, 8) == 0) return RandomCell(rng, *h.board);
    IntVector2 s = h.Engine().GetSelectedNode();
    std::vector<IntVector2> around;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && h.board->InBounds({s.x + dx, s.y + dy})) around.push_back({s.x + dx, s.y + dy});
    return around[size_t(rng.Range(0, int(around.size())))];
}

// Beyond the three invariants: no segment is drawn twice and no two segments cross as diagonals.
std::string BrokenDrawingRule(const PathEngine& manager) {
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> segments;
    auto key = [](IntVector2 a, IntVector2 b) {
        std::pair<int, int> p{a.x, a.y}, q{b.x, b.y};
        return p < q ? std::make_pair(p, q) : std::make_pair(q, p);
    };
    for (int k = 0; k < 3; ++k) {
        const std::vector<IntVector2>& path = *manager.GetPath(k);
        for (size_t i = 1; i < path.size(); ++i)
            if (!segments.insert(key(path[i - 1], path[i])).second)
                return "segment " + TouchHarness::CellText(path[i - 1]) + "-" +
                       TouchHarness::CellText(path[i]) + " drawn twice";
    }
    for (const auto& [p, q] : segments) {
        if (p.first == q.first || p.second == q.second) continue;
        // The other diagonal of the same 2 x 2 square.
        IntVector2 c{p.first, q.second}, d{q.first, p.second};
        if (segments.count(key(c, d)))
            return "diagonals cross in the square of " + TouchHarness::CellText({p.first, p.second});
    }
    return "";
}

void Reload(TouchHarness& h, RandomGenerator& rng) {
    h.Load(RandomLayout(rng));
}

TEST(PathEnginePropertyTest, DirectTouchSequencesKeepTheInvariants) {
    Log::Capture quiet; // layouts without kinds or endings log nothing, but keep any noise out of the run
    TouchHarness h;
    for (int seed = 1; seed <= 2000; ++seed) {
        RandomGenerator rng(seed);
        Reload(h, rng);
        h.ClearEvents();
        // Cell moves straight into the engine, as a finger would make them: a touch goes down only in the
        // frame the finger does, and lands as a step while a drag runs.
        bool justDown = false;
        auto touch = [&](IntVector2 cell) {
            if (h.Engine().IsDragging())
                h.Engine().DragTo(cell);
            else if (justDown)
                h.Engine().TouchDown(cell);
        };
        for (int op = 0; op < 60; ++op) {
            int roll = rng.Range(0, 20);
            if (roll < 4) {
                justDown = true;
                touch(DownCell(rng, h));
            } else if (roll < 15) {
                touch(NextCell(rng, h));
            } else if (roll < 17) {
                justDown = false;
                h.Engine().Lift();
            } else if (roll < 19) {
                justDown = false;
            } else {
                // Between levels the engine must take a fresh board whatever state it was left in.
                h.Exit();
                Reload(h, rng);
            }
            std::string broken = h.BrokenInvariant();
            if (broken.empty()) broken = BrokenDrawingRule(h.Engine());
            ASSERT_EQ(broken, "") << "seed " << seed << ", operation " << op;
        }
    }
}

TEST(PathEnginePropertyTest, FingerSequencesThroughTheScreenKeepTheInvariants) {
    Log::Capture quiet;
    TouchHarness h;
    for (int seed = 1; seed <= 300; ++seed) {
        RandomGenerator rng(10000 + seed);
        Reload(h, rng);
        h.ClearEvents();
        for (int op = 0; op < 40; ++op) {
            int finger = rng.Range(0, 10) == 0 ? rng.Range(1, 14) : 0;
            int roll = rng.Range(0, 10);
            if (!h.IsDown(finger) && roll < 8) {
                h.Press(DownCell(rng, h), finger);
            } else if (roll < 6) {
                h.DragTo(NextCell(rng, h), finger, rng.Range(1, 4));
            } else if (roll < 8) {
                h.MoveTo({rng.Range(0.0f, 540.0f), rng.Range(0.0f, 960.0f)}, finger);
            } else if (roll < 9) {
                h.Release(finger);
            } else {
                h.Frames(rng.Range(1, 4));
            }
            std::string broken = h.BrokenInvariant();
            if (broken.empty()) broken = BrokenDrawingRule(h.Engine());
            ASSERT_EQ(broken, "") << "seed " << 10000 + seed << ", operation " << op;
        }
        for (int finger = 0; finger < 14; ++finger)
            if (h.IsDown(finger)) h.Release(finger);
    }
}
} // namespace
