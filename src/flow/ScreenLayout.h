// Pixel layout helpers shared by the interim screens: the game camera's drawable size and text sizes.
#pragma once
#include "engine/Maths.h"

class TextButton;
class TextLabel;
class GameObject;

namespace ScreenLayout {
// The game camera's pixel size (the display's when there is no camera).
Vector2 ScreenSize();
// A point given as fractions of the screen (0,0 bottom left, 1,1 top right), in pixels.
Vector2 At(float fx, float fy);
// A glyph height in pixels for a fraction of the screen height (ScreenSpace::TextHeight).
float TextHeight(float fraction);
// A screen-space label on a new child object of parent.
TextLabel* MakeLabel(GameObject* parent, const char* name, float heightFraction, int sortingOrder);
// A text button on a new child object of parent.
TextButton* MakeButton(GameObject* parent, const char* name, int sortingOrder);
// Places a button by screen fractions, its label a given fraction of the screen height tall.
void Place(TextButton& button, Vector2 centreFraction, Vector2 sizeFraction, float textFraction);
} // namespace ScreenLayout
