// Undo, redo, restart, hints and the cursor keys of level play.
#include "flow/PlayerTools.h"

#include "board/GameBoard.h"
#include "board/PathController.h"
#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "render/BoardMarksView.h"

#include <utility>

namespace {
// The cursor's keys: arrows and the keypad's digits by their places, Home, PageUp, End and PageDown as
// the keypad's corners.
constexpr std::pair<KeyCode, CursorKey> kCursorKeys[] = {
    {KeyCode::LeftArrow, CursorKey::Left},
    {KeyCode::RightArrow, CursorKey::Right},
    {KeyCode::UpArrow, CursorKey::Up},
    {KeyCode::DownArrow, CursorKey::Down},
    {KeyCode::Keypad4, CursorKey::Left},
    {KeyCode::Keypad6, CursorKey::Right},
    {KeyCode::Keypad8, CursorKey::Up},
    {KeyCode::Keypad2, CursorKey::Down},
    {KeyCode::Keypad7, CursorKey::UpLeft},
    {KeyCode::Keypad9, CursorKey::UpRight},
    {KeyCode::Keypad1, CursorKey::DownLeft},
    {KeyCode::Keypad3, CursorKey::DownRight},
    {KeyCode::Home, CursorKey::UpLeft},
    {KeyCode::PageUp, CursorKey::UpRight},
    {KeyCode::End, CursorKey::DownLeft},
    {KeyCode::PageDown, CursorKey::DownRight},
    {KeyCode::Space, CursorKey::PickOrPut},
    {KeyCode::Return, CursorKey::PickOrPut},
    {KeyCode::KeypadEnter, CursorKey::PickOrPut},
    {KeyCode::Keypad5, CursorKey::PickOrPut},
    {KeyCode::Tab, CursorKey::NextKind},
    {KeyCode::BackTab, CursorKey::PreviousKind},
};
} // namespace

void PlayerTools::Init() {
    EventState* game = &parts_.stack->GetState(Screen::kGame);
    gameBinding_.Bind(game, StateBinding::On::Update, [this] { OnGameUpdate(); });
    parts_.paths->eventPlayBegan.Add(this, &PlayerTools::OnPlayBegan);
    parts_.paths->eventTargetEnded.Add(this, &PlayerTools::OnGestureEnded);
    pathsBound_ = true;
}

void PlayerTools::OnDestroy() {
    // At shutdown the singletons may already be gone, so the stack and the paths are each touched
    // only if they still exist. pathsBound_ also covers a destroy without an Init, when there is
    // nothing to remove.
    if (ScreenStack::Exists()) gameBinding_.Unbind();
    if (pathsBound_ && PathController::Exists()) {
        parts_.paths->eventPlayBegan.Remove(this, &PlayerTools::OnPlayBegan);
        parts_.paths->eventTargetEnded.Remove(this, &PlayerTools::OnGestureEnded);
    }
    Singleton<PlayerTools>::OnDestroy();
}

// The gate in front of each operation that changes the board. IsTouchLive comes last, after the
// checks that the level is in play, not animating or in its reward, and on top of the stack.
bool PlayerTools::Usable() const {
    StateGame* game = parts_.game;
    return game && game->CurrentState() == game->GetState(StateGame::PlayPhase::WithinLevel) &&
           !game->IsAnimating() && !game->InReward() && game->CurrentBoard() &&
           parts_.stack->CurrentState() == &parts_.stack->GetState(Screen::kGame) &&
           parts_.paths->IsTouchLive();
}

// A new play starts a new history from the board as it stands. A restart or hint asked for in the
// pause of an earlier play is dropped, and the hint grades start over.
void PlayerTools::OnPlayBegan() {
    pending_.reset();
    history_.Begin(parts_.paths->Engine().State());
    hintGrade_ = 0;
    hintAt_.reset();
    ClearHint();
    eventChanged();
}

void PlayerTools::OnGestureEnded() {
    if (!parts_.paths->IsConnected()) return;
    // A gesture that Commit does not take as a step leaves the hint's mark and the undo offer
    // standing.
    if (history_.Commit(parts_.paths->Engine().State())) {
        ClearHint();
        eventChanged();
    }
}

void PlayerTools::ClearHint() {
    stuckAt_.reset();
    if (marks) marks->Mark(std::nullopt);
}

// The common end of undo, redo, restart and undo back. The caller has already moved the history,
// so this only brings the board and the notices in line with it.
void PlayerTools::ShowStep(const PathState& state) {
    parts_.paths->Restore(state);
    ClearHint();
    eventChanged();
}

bool PlayerTools::Undo() {
    if (!Usable()) return false;
    // A drag still running is a gesture of its own: it is put down first, and taken back.
    parts_.paths->EndDrag();
    const std::optional<PathState> back = history_.Undo();
    if (!back) return false;
    ShowStep(*back);
    if (PlayRecorder* recorder = parts_.game->Recorder()) recorder->Undid();
    return true;
}

bool PlayerTools::Redo() {
    if (!Usable()) return false;
    parts_.paths->EndDrag();
    const std::optional<PathState> forward = history_.Redo();
    if (!forward) return false;
    ShowStep(*forward);
    return true;
}

bool PlayerTools::Restart() {
    if (!Usable()) return false;
    parts_.paths->EndDrag();
    const std::optional<PathState> start = history_.Restart();
    if (!start) return false;
    ShowStep(*start);
    return true;
}

// Needs the offer that Hint left in stuckAt_. ShowStep clears it, so one offer can be taken once.
bool PlayerTools::UndoBack() {
    if (!Usable() || !stuckAt_) return false;
    parts_.paths->EndDrag();
    const std::optional<PathState> back = history_.UndoTo(*stuckAt_);
    if (!back) return false;
    ShowStep(*back);
    // Recorded as a single undo, however many steps it went back.
    if (PlayRecorder* recorder = parts_.game->Recorder()) recorder->Undid();
    return true;
}

PlayerTools::HintShown PlayerTools::Hint() {
    if (!Usable()) return HintShown::None;
    parts_.paths->EndDrag();
    const BoardLayout& layout = *parts_.game->CurrentBoard();
    // Counted before the search, so a press that finds the drawing solved or stuck counts too,
    // while one turned away by Usable does not.
    if (PlayRecorder* recorder = parts_.game->Recorder()) recorder->HintUsed();
    // The same drawing as the last press goes on to the next grade; any other starts again.
    const int grade = hintAt_ == history_.Position() ? hintGrade_ % 3 + 1 : 1;
    // From the second grade on, the kind of the first press is passed in, so that the presses go
    // on with one path instead of moving to another.
    const PathHint hint = PathHints::Find(layout, parts_.paths->Engine().State(),
                                          grade > 1 ? std::optional<CellType>(hintKind_) : std::nullopt);
    if (hint.answer == PathHint::Answer::Stuck) {
        ClearHint();
        // Walks back from the step before the current one and stops at the latest that can be
        // finished. At position 5 it tries 4, 3, 2, 1 and 0; at position 0 the body never runs. If
        // none will do, stuckAt_ stays empty and nothing is offered.
        for (size_t at = history_.Position(); at-- > 0;)
            if (PathHints::CanFinish(layout, history_.At(at))) {
                stuckAt_ = at;
                break;
            }
        // The next hint starts again at the first grade.
        hintAt_.reset();
        eventChanged();
        return HintShown::Stuck;
    }
    if (hint.answer != PathHint::Answer::Step)
        return hint.answer == PathHint::Answer::Solved ? HintShown::Solved : HintShown::None;
    hintKind_ = hint.kind;
    HintShown shown = HintShown::Cell;
    if (grade == 1) {
        ClearHint();
        if (marks) marks->Mark(hint.from);
    } else if (grade == 2) {
        parts_.paths->DrawAlong(hint.kind, hint.from, {hint.rest.front()});
        shown = HintShown::Step;
    } else {
        parts_.paths->DrawAlong(hint.kind, hint.from, hint.rest);
        shown = HintShown::Path;
    }
    hintGrade_ = grade;
    // Read after the drawing, so that a step which DrawAlong added to the history does not look
    // like a new drawing. A mark given at position 4 leaves 4 here; if the next press draws a step
    // and moves the history to 5, this holds 5, and the press after that gets grade 3. A further
    // one wraps round to grade 1.
    hintAt_ = history_.Position();
    eventChanged();
    return shown;
}

PlayerTools::HintShown PlayerTools::PressHint() {
    // Asked again while the drawing cannot be finished, the hint takes its own offer.
    if (OffersUndoBack()) return UndoBack() ? HintShown::UndoneBack : HintShown::None;
    return Hint();
}

int PlayerTools::DrawnSegments() const {
    if (!parts_.paths->IsConnected()) return 0;
    int segments = 0;
    // A path of n cells has n - 1 segments: paths of 5, 1 and 3 cells give 4 + 0 + 2 = 6. The size
    // test also keeps an empty path from taking 1 off an unsigned zero.
    for (const auto& path : parts_.paths->Engine().State().paths)
        if (path.size() > 1) segments += int(path.size()) - 1;
    return segments;
}

void PlayerTools::OnGameUpdate() {
    // While the pause is still on top this returns before pending_ is read, so the request waits
    // for the first playable frame.
    if (!Usable()) return;
    // The exchange empties pending_ before the action runs, so it is done once.
    if (const std::optional<Action> action = std::exchange(pending_, std::nullopt))
        action == Action::Restart ? void(Restart()) : void(PressHint());
    TakeKeys();
}

void PlayerTools::TakeKeys() {
    const bool ctrl = Input::CtrlHeld(), shift = Input::ShiftHeld();
    // With Ctrl held only the undo and redo keys are read, so Ctrl+R does not restart and the
    // cursor stays put.
    if (ctrl) {
        if (Input::TakeKeyDown(KeyCode::Z)) shift ? Redo() : Undo();
        if (Input::TakeKeyDown(KeyCode::Y)) Redo();
        return;
    }
    if (Input::TakeKeyDown(KeyCode::R)) Restart();
    if (Input::TakeKeyDown(KeyCode::H)) PressHint();
    for (const auto& [key, cursorKey] : kCursorKeys)
        if (Input::TakeKeyDown(key)) parts_.paths->PressCursorKey(cursorKey);
}
