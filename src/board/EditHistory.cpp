// Steps of path states: committing, undoing, redoing and restarting.
#include "board/EditHistory.h"

namespace {
PathState AtRest(PathState state) {
    state.dragCell.reset();
    return state;
}
} // namespace

void EditHistory::Begin(const PathState& start) {
    states_.assign(1, AtRest(start));
    at_ = 0;
}

bool EditHistory::Commit(const PathState& state) {
    PathState rest = AtRest(state);
    if (rest.paths == states_[at_].paths) {
        // Nothing drawn changed: the step keeps the kind the gesture chose, so an undo back to it does too.
        states_[at_] = std::move(rest);
        return false;
    }
    states_.resize(at_ + 1);
    states_.push_back(std::move(rest));
    ++at_;
    return true;
}

std::optional<PathState> EditHistory::Restart() {
    PathState start = states_.front();
    start.active = states_[at_].active;
    start.priority = states_[at_].priority;
    if (!Commit(start)) return std::nullopt;
    return states_[at_];
}

std::optional<PathState> EditHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    return states_[--at_];
}

std::optional<PathState> EditHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    return states_[++at_];
}

std::optional<PathState> EditHistory::UndoTo(size_t position) {
    if (position >= at_) return std::nullopt;
    at_ = position;
    return states_[at_];
}
