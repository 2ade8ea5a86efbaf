// Text labels drawn over the meshes by the backend, with the font of the current language.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

enum class TextAlign { Left, Center, Right };

// Placed at its object's world position (through the main camera), or at a screen pixel position
// when screenSpace is set. Height is in world units, or in pixels in screen space.
class TextLabel : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    float alpha = 1;     // multiplies color.a (group fades)
    float height = 0.5f; // glyph height
    TextAlign align = TextAlign::Center;
    bool screenSpace = false;
    Vector2 screenPosition;
    int sortingOrder = 0;
    bool visible = true;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<TextLabel*>& All();
};
