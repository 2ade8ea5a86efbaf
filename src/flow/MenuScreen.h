// What the menu-like screens share: their root under the interface canvas, entry and slide transitions.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"
#include "flow/GameParts.h"
#include "render/GameView.h"

#include <functional>
#include <string_view>
#include <unordered_set>

class GameObject;
class UICanvas;

namespace MenuScreen {
// The 4 x 8 grid every menu-like screen lays out on.
constexpr IntVector2 kGridSize{4, 8};

// The world canvas the screens' widgets live on (made on first use, at the origin).
UICanvas* Canvas(Scene& scene);
// A screen's root, active while it is built (a component added under an inactive object is not
// created until it is shown, so builders could not set it up).
GameObject* Root(Scene& scene, const char* name);
// Then: shown only while `state` is on top of the stack (ShowInState); marks the state answered.
void ShowOnlyIn(GameObject* root, std::string_view state);
// The states some screen answers (ShowOnlyIn marks them): the menu shows a button only when its screen
// exists, so a press never lands on an empty screen.
void Answers(Scene& scene, std::string_view state);
bool IsAnswered(Scene& scene, std::string_view state);
// Pins a widget's object to a grid position of the menu grid, so it slides with the board view.
void Pin(GameObject* widget, Vector2 gridPosition);
// Background-free positions: every column of rows [fromRow, toRow].
void AddRows(std::unordered_set<IntVector2>& set, int fromRow, int toRow);

// The common entry: the 4 x 8 grid, background cells outside `ignore`, the view sliding home (its end
// raises the view's EventUIAnimationComplete, which releases sticky buttons).
void Enter(const GameParts& parts, const std::unordered_set<IntVector2>* ignore);
// Slides the view out in a direction; then places it at GridLayout::ScreenToWorld(placeAt) and runs then
// (the push or pop), so the next screen slides in from the other side. The stack is held for the slide
// (ScreenStack::HoldForSlide) until then runs.
void Transition(const GameParts& parts, GameView::AnimateDir direction, Vector3 placeAt,
                std::function<void()> then);
} // namespace MenuScreen
