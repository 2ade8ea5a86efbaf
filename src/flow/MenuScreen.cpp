// Shared steps of the menu-like screens.
#include "flow/MenuScreen.h"

#include "core/ScreenStack.h"
#include "flow/StateGame.h"
#include "render/BackgroundView.h"
#include "render/GridLayout.h"
#include "render/PinToGrid.h"
#include "ui/ShowInState.h"
#include "ui/UIBuild.h"
#include "ui/UIRect.h"

#include <set>
#include <string>

namespace MenuScreen {
// Shared steps for screens that live on one world canvas named "Interface". A screen gets its root
// from Root, is tied to a state by ShowOnlyIn, and pins its widgets to the grid. Enter prepares
// the grid and brings the view in, and Transition slides it out before running the caller's next
// step.
UICanvas* Canvas(Scene& scene) {
    if (GameObject* found = scene.Find("Interface"))
        if (UICanvas* c = found->GetComponent<UICanvas>()) return c;
    return UIBuild::Canvas(scene, "Interface", UICanvas::Mode::World);
}

GameObject* Root(Scene& scene, const char* name) {
    return scene.CreateObject(name, Canvas(scene)->GetGameObject());
}

namespace {
// Kept on the interface canvas, so each built game has its own.
class AnsweredStates : public Behaviour {
public:
    // The transparent comparator lets find take a string_view without building a string.
    std::set<std::string, std::less<>> states;
};
AnsweredStates& Answered(Scene& scene) {
    GameObject* canvas = Canvas(scene)->GetGameObject();
    AnsweredStates* a = canvas->GetComponent<AnsweredStates>();
    return a ? *a : *canvas->AddComponent<AnsweredStates>();
}
} // namespace

void Answers(Scene& scene, std::string_view state) {
    Answered(scene).states.emplace(state);
}

bool IsAnswered(Scene& scene, std::string_view state) {
    return Answered(scene).states.find(state) != Answered(scene).states.end();
}

void ShowOnlyIn(GameObject* root, std::string_view state) {
    Answers(root->GetScene(), state);
    root->AddComponent<ShowInState>()->Bind(state);
}

void Pin(GameObject* widget, Vector2 gridPosition) {
    PinToGrid* pin = widget->GetComponent<PinToGrid>();
    if (!pin) pin = widget->AddComponent<PinToGrid>();
    pin->gridPosition = gridPosition;
    // With no grid yet, only the position is stored on the pin.
    if (GridLayout::Exists()) pin->ForceUpdate();
}

void AddRows(std::unordered_set<IntVector2>& set, int fromRow, int toRow) {
    // Both end rows are included: rows 2 to 3 add 8 cells.
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < kGridSize.x; ++x) set.insert({x, y});
}

void Enter(const GameParts& parts, const std::unordered_set<IntVector2>* ignore) {
    parts.game->SetGridSize(kGridSize, true);
    if (parts.background) parts.background->PlaceCells(ignore);
    parts.view->Animate(GameView::AnimateDir::None, false);
}

void Transition(const GameParts& parts, GameView::AnimateDir direction, Vector3 placeAt,
                std::function<void()> then) {
    // Held before the slide starts and released in its callback, so each transition pairs one hold
    // with one release.
    parts.stack->HoldForSlide();
    GameView* view = parts.view;
    // Without slides the screen stays where it is until the next one replaces it: moving it away first
    // would leave a frame with nothing but the background.
    const bool moves = view->IsSwipeAnimationActive();
    // The callback owns copies of parts and then, because it may run after this function has
    // returned and the caller's references are gone.
    view->Animate(moves ? direction : GameView::AnimateDir::None, true,
                  [parts, placeAt, moves, then = std::move(then)] {
                      // The stack is released before then runs, since that step is the push or pop
                      // itself.
                      parts.stack->ReleaseSlide();
                      // The view is placed at the far side only after a real slide, ready for the
                      // next screen to come in from there.
                      if (moves) parts.view->SetPosition(parts.grid->ScreenToWorld(placeAt));
                      if (then) then();
                  });
}
} // namespace MenuScreen
