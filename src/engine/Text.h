// Text labels drawn over the meshes by the backend, with the font of the current language.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

enum class TextAlign { Left, Center, Right };

// Placed at its object's world position (through the main camera), or at a screen pixel position
// when screenSpace is set. Height is in world units, or in pixels in screen space. Every field is
// watched (engine/Watched.h): a change marks the picture changed.
class TextLabel : public Behaviour {
public:
    Watched<std::string> text;
    Watched<Color> color = Color::White();
    Watched<float> alpha = 1.0f;  // multiplies color.a (group fades)
    Watched<float> height = 0.5f; // glyph height
    Watched<TextAlign> align = TextAlign::Center;
    Watched<bool> screenSpace = false;
    Watched<Vector2> screenPosition;
    Watched<int> sortingOrder = 0;
    Watched<bool> visible = true;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<TextLabel*>& All();
};
