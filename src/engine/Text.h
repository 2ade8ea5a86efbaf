// Text labels drawn over the meshes by the backend, with the font of the current language.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <functional>
#include <string>
#include <unordered_map>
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
    // The room the text has across, in the same units; 0 for no limit. A wider text is drawn smaller, to
    // the largest glyph height at which it fits (TextFitter), so a font other than the one the layout was
    // made with (a browser's, a phone's) still keeps it in its box.
    Watched<float> boxWidth = 0.0f;
    Watched<TextAlign> align = TextAlign::Center;
    Watched<bool> screenSpace = false;
    Watched<Vector2> screenPosition;
    Watched<int> sortingOrder = 0;
    Watched<bool> visible = true;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<TextLabel*>& All();
};

// The glyph heights at which texts fit their boxes, for a backend that measures with its own fonts.
// A text that fits, or has no box, keeps its height; a wider one takes the largest smaller height at which
// it measures no wider than the box, searched from the height that scales its width to the box (widths
// do not scale exactly with the size).
// Answers are kept until Clear (a change of fonts or language).
class TextFitter {
public:
    // widthAt(pixels): the text's drawn width in pixels at that glyph height.
    int Fit(const std::string& text, int pixels, float boxWidth, const std::function<float(int)>& widthAt);
    void Clear() { fitted_.clear(); }

    static constexpr size_t kMaxKept = 2048;

private:
    std::unordered_map<std::string, int> fitted_;
};
