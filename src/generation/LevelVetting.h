// Telling a generated level worth showing from one to generate again: it has one solution, and its board
// is none of the boards it must differ from (up to turns, mirrors and renaming of kinds).
#pragma once
#include "board/BoardData.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>

namespace LevelVetting {
// Solver decisions one check may take; a board that needs more counts as having several solutions.
// Decisions, unlike time, are the same on every machine, so every player gets the same levels. The daily
// and random boards need a few hundred at most; the dearest known, about 26,000.
constexpr uint64_t kDecisionBudget = 3000;

struct Verdict {
    bool fresh = false;
    bool unique = false;
    // What the check cost the solver.
    uint64_t decisions = 0;
    bool Good() const { return fresh && unique; }
    // A fresh board before a repeat, then one solution before several.
    bool BetterThan(const Verdict& other) const {
        return fresh != other.fresh ? fresh : unique && !other.unique;
    }
};

// Work, in generator moves, that one solver decision costs about as much time as, and that every try costs
// besides: the units the day's tries are counted in, the same on every machine.
constexpr uint64_t kDecisionWork = 16;
constexpr uint64_t kTryWork = 50;
} // namespace LevelVetting

// The work the levels still to make may spend on tries, shared evenly: a level that finds a good board at
// once leaves its share to the ones after it.
class TryBudget {
public:
    TryBudget(uint64_t work, int levels) : work_(work), levelsLeft_(levels) {}
    // The share of the next level, taken from the budget; Return gives back what it did not use.
    uint64_t TakeShare();
    void Return(uint64_t unused) { work_ += unused; }

private:
    uint64_t work_;
    int levelsLeft_;
};

// The boards a level must differ from: all of them, or only the last `capacity` added.
class SeenBoards {
public:
    explicit SeenBoards(size_t capacity = 0) : capacity_(capacity) {}
    bool Contains(const std::string& key) const { return keys_.count(key) > 0; }
    void Add(const std::string& key);
    size_t Size() const { return keys_.size(); }

private:
    size_t capacity_;
    std::unordered_multiset<std::string> keys_;
    std::deque<std::string> order_;
};

namespace LevelVetting {
// The verdict on a level against the boards seen; `key` receives its board's key for SeenBoards::Add.
Verdict Judge(const BoardLayout& level, const SeenBoards& seen, std::string& key);

// The best of one level's tries so far.
class BestTry {
public:
    // Judges a generated level against `seen` and keeps it when it is the first or better than the best;
    // true when it is good, so the tries may stop. `work` grows by what the check cost the solver.
    bool Offer(const std::shared_ptr<BoardLayout>& level, int seed, const SeenBoards& seen, uint64_t& work);
    // The best level (nullptr before any was offered) and the seed it came from.
    const std::shared_ptr<BoardLayout>& Level() const { return level_; }
    int Seed() const { return seed_; }
    // Adds the best level's board to `seen`, when there is one.
    void MarkSeen(SeenBoards& seen) const;

private:
    std::shared_ptr<BoardLayout> level_;
    Verdict verdict_;
    std::string key_;
    int seed_ = 0;
};
} // namespace LevelVetting
