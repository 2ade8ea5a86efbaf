// Screen and view points on the board's plane through the game camera, for the reward and interface widgets.
#pragma once
#include "engine/Maths.h"

class Camera;

// Screen points are pixels from the bottom left; view points run from (0,0) bottom left to (1,1) top
// right. World points lie on the board's plane (z = 0).
namespace ScreenSpace {
// The game-state manager's game camera, else the main camera (nullptr when there is none).
Camera* GameCamera();
// The game camera's pixel size (the display's when there is no camera).
Vector2 ScreenSize();
// Text heights are fractions of the screen height, but of no more than this many screen widths: on a
// screen taller than 9:16 the text would otherwise outgrow the widths of the widgets around it.
constexpr float kMaxTextAspect = 16.0f / 9.0f;
// A glyph height in pixels for a fraction of the screen height.
float TextHeight(float fraction);
Vector3 ScreenToWorld(Vector2 screen);
Vector3 ViewportToWorld(Vector2 viewport);
} // namespace ScreenSpace
