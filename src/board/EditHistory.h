// The edits of one level as whole path states: undo back to the level's start, redo forward again.
#pragma once
#include "board/PathState.h"

#include <optional>
#include <vector>

// One step per gesture: level play commits the engine's state when a finger or the keys put a path down,
// and a commit whose paths equal the current step's adds nothing. Stored states hold no drag, so any of
// them can be handed back to PathEngine::Restore at any time.
class EditHistory {
public:
    // A new level: its start is the only step.
    void Begin(const PathState& start);
    // A gesture ended with this state. True when it made a new step (and dropped what could be redone).
    bool Commit(const PathState& state);
    // The level's start as a new step, undoable like any edit; nullopt when the paths are already empty.
    std::optional<PathState> Restart();

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    // The state one step back or forward, which becomes the current one; nullopt when there is none.
    std::optional<PathState> Undo();
    std::optional<PathState> Redo();
    // Back to an earlier place at once, as that many undos would; nullopt unless it lies behind.
    std::optional<PathState> UndoTo(size_t position);
    // The step the board shows; the start before any Begin.
    const PathState& Current() const { return states_[at_]; }
    // The current step's place: 0 at the level's start.
    size_t Position() const { return at_; }
    // The step at a place up to the last one that can be redone.
    const PathState& At(size_t position) const { return states_[position]; }
    size_t Size() const { return states_.size(); }

private:
    std::vector<PathState> states_{PathState{}};
    size_t at_ = 0;
};
