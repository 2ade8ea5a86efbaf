// The checks a generated level passes before it is shown.
#include "generation/LevelVetting.h"

#include "board/LevelKey.h"
#include "board/Solver.h"

// With a capacity of 2, adding A, B, A drops the oldest A, yet the newer A must still be found.
// That is why the keys are a multiset.
void SeenBoards::Add(const std::string& key) {
    keys_.insert(key);
    if (capacity_ == 0) return;
    order_.push_back(key);
    if (order_.size() > capacity_) {
        // Erasing through the iterator removes one copy; erasing by key would remove every equal
        // one.
        keys_.erase(keys_.find(order_.front()));
        order_.pop_front();
    }
}

uint64_t TryBudget::TakeShare() {
    // Work 100 for 3 levels gives 33, 33 and 34, so rounding loses nothing. With no levels left
    // the whole remainder is handed out.
    const uint64_t share = levelsLeft_ > 0 ? work_ / uint64_t(levelsLeft_) : work_;
    levelsLeft_ = levelsLeft_ > 0 ? levelsLeft_ - 1 : 0;
    work_ -= share;
    return share;
}

namespace LevelVetting {
Verdict Judge(const BoardLayout& level, const SeenBoards& seen, std::string& key) {
    key = LevelKey(level);
    Verdict v;
    v.fresh = !seen.Contains(key);
    // A repeat is generated again whatever its solutions, so it is not solved.
    if (v.fresh) {
        const SolverResult r = Solver::Solve(level, 2, kDecisionBudget);
        v.unique = r.Unique();
        v.decisions = r.nodes;
    }
    return v;
}

bool BestTry::Offer(const std::shared_ptr<BoardLayout>& level, int seed, const SeenBoards& seen,
                    uint64_t& work) {
    std::string key;
    const Verdict verdict = Judge(*level, seen, key);
    work += verdict.decisions * kDecisionWork;
    // A tie keeps the earlier try, with the seed and key that belong to it.
    if (!level_ || verdict.BetterThan(verdict_)) {
        level_ = level;
        verdict_ = verdict;
        key_ = std::move(key);
        seed_ = seed;
    }
    return verdict.Good();
}

void BestTry::MarkSeen(SeenBoards& seen) const {
    if (level_) seen.Add(key_);
}
} // namespace LevelVetting
