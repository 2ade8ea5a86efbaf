// Hints: the drawing narrowed into the segment model, the search from there, and the next path laid out.
#include "board/PathHint.h"

#include "board/SegmentModel.h"
#include "board/Solver.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {
constexpr int kKinds = SegmentModel::kKinds;

int CellIndex(IntVector2 c, int width) {
    return c.x + c.y * width;
}

IntVector2 CellAt(int i, int width) {
    return {i % width, i / width};
}

std::optional<int> SegmentBetween(const SegmentModel& m, int a, int b) {
    for (int16_t s : m.SegmentsAt(a)) {
        const SegmentModel::Segment& seg = m.SegmentAt(s);
        if ((seg.a == a && seg.b == b) || (seg.a == b && seg.b == a)) return s;
    }
    return std::nullopt;
}

bool IsEnding(const BoardLayout& layout, IntVector2 c) {
    return layout.At(c.x, c.y).isEnding;
}

// The path runs from one ending of its kind to the other.
bool Joined(const BoardLayout& layout, const std::vector<IntVector2>& path) {
    return path.size() >= 2 && IsEnding(layout, path.front()) && IsEnding(layout, path.back()) &&
           !(path.front() == path.back());
}

// Narrows the model to the drawing: each drawn segment by its kind, and a joined path by nothing more.
// False when the drawing already breaks the model's rules.
bool Narrow(SegmentModel& m, const BoardLayout& layout, const PathState& drawing) {
    const int w = m.Width();
    for (int k = 0; k < kKinds; ++k) {
        const std::vector<IntVector2>& path = drawing.paths[size_t(k)];
        const uint8_t bit = uint8_t(1 << k);
        std::vector<bool> drawn(size_t(m.SegmentCount()), false);
        for (size_t i = 1; i < path.size(); ++i) {
            const std::optional<int> s = SegmentBetween(m, CellIndex(path[i - 1], w), CellIndex(path[i], w));
            if (!s || !m.Restrict(*s, bit)) return false;
            drawn[size_t(*s)] = true;
        }
        // The rules end a joined path: it can take no more segments.
        if (Joined(layout, path))
            for (int s = 0; s < m.SegmentCount(); ++s)
                if (!drawn[size_t(s)] && (m.Domain(s) & bit) && !m.Restrict(s, uint8_t(m.Domain(s) & ~bit)))
                    return false;
    }
    return true;
}

using Edge = std::pair<int, int>;

// A trail through every edge from `start`, found by Hierholzer's walk; shorter than edges + 1 cells when
// the edges are not one piece with start in it.
std::vector<int> Trail(std::vector<Edge> edges, int start) {
    std::vector<bool> used(edges.size(), false);
    std::vector<int> stack{start}, trail;
    while (!stack.empty()) {
        const int at = stack.back();
        bool moved = false;
        for (size_t e = 0; e < edges.size(); ++e) {
            if (used[e] || (edges[e].first != at && edges[e].second != at)) continue;
            used[e] = true;
            stack.push_back(edges[e].first == at ? edges[e].second : edges[e].first);
            moved = true;
            break;
        }
        if (!moved) {
            trail.push_back(at);
            stack.pop_back();
        }
    }
    std::reverse(trail.begin(), trail.end());
    return trail;
}

std::vector<Edge> EdgesOf(const std::vector<IntVector2>& path, int width) {
    std::vector<Edge> edges;
    for (size_t i = 1; i < path.size(); ++i)
        edges.emplace_back(CellIndex(path[i - 1], width), CellIndex(path[i], width));
    return edges;
}

bool SameEdge(const Edge& a, const Edge& b) {
    return (a.first == b.first && a.second == b.second) || (a.first == b.second && a.second == b.first);
}

// The kinds in the drawing's order of recent use, then the rest in their fixed order.
std::vector<int> KindOrder(const PathState& drawing) {
    std::vector<int> order;
    for (CellType t : drawing.priority)
        if (t >= CellType::TYPE1 && t <= CellType::TYPE3) order.push_back(int(t) - int(CellType::TYPE1));
    for (int k = 0; k < kKinds; ++k)
        if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
    return order;
}
} // namespace

namespace PathHints {

PathHint Find(const BoardLayout& layout, const PathState& drawing, std::optional<CellType> kind,
              uint64_t budget) {
    PathHint hint;
    std::string error;
    if (!Solver::CheckLayout(layout, error)) return hint;
    SegmentModel model(layout);
    const int w = model.Width();
    if (!Narrow(model, layout, drawing) || !model.Propagate()) {
        hint.answer = PathHint::Answer::Stuck;
        return hint;
    }
    const SolverResult solved = Solver::Solve(model, 2, budget);
    if (!solved.solvable) {
        hint.answer = solved.complete ? PathHint::Answer::Stuck : PathHint::Answer::Unknown;
        return hint;
    }

    struct Candidate {
        int kind;
        std::vector<int> trail;
        bool sure;
    };
    std::optional<Candidate> first, firstSure, wanted;
    for (int k : KindOrder(drawing)) {
        const std::vector<IntVector2>& solution = solved.paths[size_t(k)];
        const std::vector<IntVector2>& path = drawing.paths[size_t(k)];
        if (solution.empty() || Joined(layout, path)) continue;
        // What is left of the kind's solution after the drawing, walked on from the path's end.
        std::vector<Edge> left = EdgesOf(solution, w);
        for (const Edge& e : EdgesOf(path, w))
            left.erase(std::find_if(left.begin(), left.end(), [&](const Edge& l) { return SameEdge(l, e); }));
        std::vector<int> starts;
        if (!path.empty())
            starts = {CellIndex(path.back(), w)};
        else
            starts = {CellIndex(solution.front(), w), CellIndex(solution.back(), w)};
        for (int start : starts) {
            std::vector<int> trail = Trail(left, start);
            // A path that passed a node too early leaves part of its solution where it cannot go back.
            if (trail.size() != left.size() + 1) {
                hint.answer = PathHint::Answer::Stuck;
                return hint;
            }
            const std::optional<int> s = SegmentBetween(model, trail[0], trail[1]);
            const bool sure = s && model.UsedBy(*s) == k;
            if (!first) first = Candidate{k, trail, sure};
            if (kind && k == int(*kind) - int(CellType::TYPE1) && !wanted) wanted = Candidate{k, trail, sure};
            if (sure && !firstSure) firstSure = Candidate{k, trail, sure};
        }
    }
    std::optional<Candidate> chosen = firstSure ? firstSure : first;
    if (kind && chosen && wanted) chosen = wanted;
    if (!chosen) {
        hint.answer = PathHint::Answer::Solved;
        return hint;
    }
    hint.answer = PathHint::Answer::Step;
    hint.kind = CellType(int(CellType::TYPE1) + chosen->kind);
    hint.from = CellAt(chosen->trail[0], w);
    for (size_t i = 1; i < chosen->trail.size(); ++i) hint.rest.push_back(CellAt(chosen->trail[i], w));
    hint.sure = chosen->sure;
    return hint;
}

bool CanFinish(const BoardLayout& layout, const PathState& drawing, uint64_t budget) {
    return Find(layout, drawing, std::nullopt, budget).answer != PathHint::Answer::Stuck;
}
} // namespace PathHints
