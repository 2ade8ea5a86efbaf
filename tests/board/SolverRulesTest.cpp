// The solver's segment model and the shared drawing rules agree on every step of small boards.
#include "board/PathRules.h"
#include "board/SegmentModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Every segment between neighbours of a board, each once.
std::vector<Segment> AllSegments(IntVector2 size) {
    std::vector<Segment> out;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (IntVector2 d : {IntVector2(1, 0), IntVector2(0, 1), IntVector2(1, 1), IntVector2(-1, 1)}) {
                const IntVector2 a(x, y), b(x + d.x, y + d.y);
                if (b.x >= 0 && b.x < size.x && b.y < size.y) out.push_back({a, b});
            }
    return out;
}

// A board of nodes with one pair of endings: every segment between neighbours exists in the model.
BoardLayout OpenBoard(IntVector2 size) {
    BoardLayout l;
    l.sizeX = size.x;
    l.sizeY = size.y;
    for (int i = 0; i < size.x * size.y; ++i) {
        const bool ending = i == 0 || i == size.x * size.y - 1;
        BoardCell c = ending ? BoardCell(CellType::TYPE1, true) : BoardCell(CellType::MULTI, false);
        if (!ending) c.maxNumCrossing = 4;
        l.layout.push_back(c);
    }
    return l;
}

// The model's segment between two neighbouring cells.
int SegmentOf(const SegmentModel& m, IntVector2 a, IntVector2 b) {
    const int ca = a.x + a.y * m.Width(), cb = b.x + b.y * m.Width();
    for (int16_t s : m.SegmentsAt(ca))
        if (m.SegmentAt(s).a == std::min(ca, cb) && m.SegmentAt(s).b == std::max(ca, cb)) return s;
    ADD_FAILURE() << "no segment " << a.ToString() << "-" << b.ToString();
    return 0;
}

// The forms agree on whether the step a -> b is stopped once `drawn` is on the board. Sets the solver
// itself refuses (both diagonals of a square) are left out: no drawing reaches them.
void ExpectAgreement(IntVector2 size, const std::vector<Segment>& drawn, IntVector2 a, IntVector2 b) {
    SegmentModel model(OpenBoard(size));
    constexpr uint8_t kType1Bit = 1;
    for (const Segment& s : drawn)
        if (!model.Restrict(SegmentOf(model, s.a, s.b), kType1Bit)) return;
    const int step = SegmentOf(model, a, b);
    const bool bySolver = !(model.Domain(step) & SegmentModel::kNone) || !model.Restrict(step, kType1Bit);

    SegmentMap map;
    map.Reset(size);
    std::vector<std::vector<IntVector2>> paths;
    for (const Segment& s : drawn) {
        map.Mark(s.a, s.b, true);
        paths.push_back({s.a, s.b});
    }
    auto drawnInPaths = [&](IntVector2 x, IntVector2 y) {
        for (const auto& p : paths)
            if (PathRules::DrawsSegment(p, x, y)) return true;
        return false;
    };
    const bool byPaths = PathRules::Blocker(a, b, drawnInPaths, drawnInPaths).has_value();
    std::string what = a.ToString() + "->" + b.ToString() + " after";
    for (const Segment& s : drawn) what += " " + s.a.ToString() + "-" + s.b.ToString();
    EXPECT_EQ(map.Blocks(a, b), byPaths) << what;
    EXPECT_EQ(bySolver, byPaths) << what;
}
} // namespace

TEST(SolverRules, TheModelAndTheSharedRulesAgreeOnEveryStepAfterAnyOneOrTwoSegments) {
    for (IntVector2 size : {IntVector2(3, 3), IntVector2(4, 2), IntVector2(2, 4)}) {
        const std::vector<Segment> all = AllSegments(size);
        for (const Segment& step : all)
            for (const Segment& dir : {step, Segment{step.b, step.a}}) {
                ExpectAgreement(size, {}, dir.a, dir.b);
                for (size_t i = 0; i < all.size(); ++i) {
                    ExpectAgreement(size, {all[i]}, dir.a, dir.b);
                    for (size_t j = i + 1; j < all.size(); ++j)
                        ExpectAgreement(size, {all[i], all[j]}, dir.a, dir.b);
                }
            }
    }
}

TEST(SolverRules, TheRulesStopReuseAndCrossedDiagonalsOnly) {
    struct Case {
        Segment drawn, step;
        bool blocked;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}, true},  // the same segment
        {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, true},  // the same segment, the other way
        {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}, true},  // crosses it
        {{{1, 0}, {0, 1}}, {{1, 1}, {0, 0}}, true},  // crosses it, drawn the other way
        {{{0, 0}, {1, 0}}, {{0, 0}, {1, 1}}, false}, // shares a cell only
        {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, false}, // parallel sides of the square
        {{{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}, false}, // the next square
    };
    for (const Case& c : cases) {
        SegmentMap map;
        map.Reset({3, 3});
        map.Mark(c.drawn.a, c.drawn.b, true);
        EXPECT_EQ(map.Blocks(c.step.a, c.step.b), c.blocked) << c.step.a.ToString() << c.step.b.ToString();
    }
}
