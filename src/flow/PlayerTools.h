// The player's tools in a level: undo and redo, restart, graded hints, and the board by keys.
#pragma once
#include "board/EditHistory.h"
#include "board/PathHint.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "flow/GameParts.h"

#include <optional>

class BoardMarksView;

// Keeps the level's edits (one step per gesture of a finger or the keys), and answers, while the level
// is played on top of the stack: Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y redo, R restart, H hint, and the
// board's cursor keys (arrows, keypad digits, Home, PageUp, End, PageDown, Space and Return, Tab and
// Shift+Tab). The pause's buttons and the scripts call the same operations. A hint is graded by the
// presses on the same drawing: the first marks the cell where the path goes on, the second draws that
// step, the third the rest of the path; when the drawing cannot be finished it says so and offers to undo
// back to the last step that still can be.
class PlayerTools : public Singleton<PlayerTools> {
public:
    explicit PlayerTools(const GameParts& parts) : parts_(parts) {}

    // Where a hint press got to.
    enum class HintShown { None, Cell, Step, Path, Stuck, Solved, UndoneBack };

    // The cell marks of hints go to this view (none in some tests).
    BoardMarksView* marks = nullptr;
    // Something the undo button or the hint notice shows may have changed.
    VoidDelegate eventChanged;

    // The tools act now: a level in its play stage, on top of the stack, not leaving.
    bool Usable() const;
    bool CanUndo() const { return Usable() && history_.CanUndo(); }
    bool CanRedo() const { return Usable() && history_.CanRedo(); }
    // Each is one step, and false when there was nothing to do.
    bool Undo();
    bool Redo();
    bool Restart();
    HintShown Hint();
    // The hint's key and button: the next hint, or, while the drawing cannot be finished, the offer taken.
    HintShown PressHint();
    // Asked from the pause: done in the first frame the level is played again.
    enum class Action { Restart, Hint };
    void AfterResume(Action action) { pending_ = action; }
    // The drawing cannot be finished, and the notice offers to go back.
    bool OffersUndoBack() const { return stuckAt_.has_value(); }
    // Undoes back to the last step from which the level can still be solved.
    bool UndoBack();
    // Segments drawn on the board, over every path.
    int DrawnSegments() const;
    const EditHistory& History() const { return history_; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnGameEnter();
    void OnGameUpdate();
    void OnPlayBegan();
    void OnGestureEnded();
    // Reads this frame's keys; the level's own (Escape) are level play's.
    void TakeKeys();
    // The board shows the step: the history moved, the hint's mark and offer go.
    void ShowStep(const PathState& state);
    void ClearHint();

    const GameParts parts_;
    EditHistory history_;
    std::optional<Action> pending_;
    StateBinding gameBinding_;
    bool pathsBound_ = false;
    // The hint's grade for the drawing it was given on, the history step it left the board at.
    int hintGrade_ = 0;
    std::optional<size_t> hintAt_;
    std::optional<size_t> stuckAt_;
    // The kind the hint's grades draw.
    CellType hintKind_ = CellType::TYPE1;
};
