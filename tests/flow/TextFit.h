// Laying out texts in every language with the game's fonts, to find any that would overflow its widget.
#pragma once
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/TextRenderer2D.h"
#include "ui/ScreenSpace.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

// How much of the screen's width a free label may take: a margin from the screen's edges.
constexpr float kScreenRoom = 0.96f;

struct Shown {
    std::string term;
    Localization::Params params;
};

// Measures through SDL2_ttf without a window; `scene` is the game being looked at.
struct TextFit {
    Scene* scene = nullptr;
    int screenWidth = 540, screenHeight = 960;
    TextRenderer2D fonts{nullptr};
    int checked = 0;

    // Every language's text of each term, at the label's glyph height, within room pixels.
    void ExpectFits(const std::string& widget, float room, float pixels, const std::vector<Shown>& texts) {
        ASSERT_GT(room, 0) << widget;
        for (const Localization::Language& language : Localization::Languages()) {
            fonts.SetLanguage(language.name);
            for (const Shown& s : texts) {
                const std::string text =
                    Localization::Format(Localization::GetTranslation(s.term, language.name), s.params);
                int w = 0, h = 0;
                ASSERT_TRUE(fonts.Measure(text, int(std::lround(pixels)), w, h)) << text;
                ++checked;
                EXPECT_LE(float(w), room)
                    << widget << " in " << language.name << ": \"" << text << "\" is " << w << " px wide at "
                    << pixels << " px, room " << room << " px (" << screenWidth << "x" << screenHeight << ")";
            }
        }
    }
    // A screen-space label centred on its position: room to the nearer screen edge, on both sides.
    float LabelRoom(const TextLabel* label) const {
        const float x = label->screenPosition->x;
        return 2 * std::min(x, float(screenWidth) - x) * kScreenRoom;
    }
    // Every text shown now that is a term's English text (its parameters read back from it), checked in
    // every language in the widget it sits in: a button's backing, or the screen around a free label.
    // An interface text: its rectangle, in world units however its canvas scales it, is its widget.
    void ExpectFitsIn(const UIText* text, const std::vector<Shown>& texts) {
        Camera* camera = ScreenSpace::GameCamera();
        ASSERT_NE(camera, nullptr);
        const float pixelsPerUnit = float(camera->PixelHeight()) / (2 * camera->orthographicSize);
        const TextLabel* label = text->Label();
        const float width = text->RectTransform()->size().x * std::fabs(label->GetTransform().LossyScale().x);
        ExpectFits(label->GetGameObject()->name, width * pixelsPerUnit, label->height * pixelsPerUnit, texts);
    }
    void ExpectShownTextsFit() {
        for (TextLabel* label : TextLabel::All()) {
            if (&label->GetScene() != scene || !label->IsActiveAndEnabled() || !label->visible ||
                label->text->empty() || label->alpha * label->color->a <= 0)
                continue;
            const std::string name = label->GetGameObject()->name;
            for (const Shown& shown : TermsOf(label->text)) {
                if (label->screenSpace) {
                    ExpectFits(name, LabelRoom(label), label->height, {shown});
                } else if (UIText* text = label->GetGameObject()->GetComponent<UIText>()) {
                    ExpectFitsIn(text, {shown});
                }
            }
        }
    }
    // Every interface text shown now, as it reads (ids, counts and other texts that are no term
    // included), within its rectangle at its glyph height in the current language. Returns how many.
    int ExpectShownInterfaceTextsFit() {
        Camera* camera = ScreenSpace::GameCamera();
        EXPECT_NE(camera, nullptr);
        if (!camera) return 0;
        const float pixelsPerUnit = float(camera->PixelHeight()) / (2 * camera->orthographicSize);
        fonts.SetLanguage(Localization::CurrentLanguage());
        int count = 0;
        for (const UIText* text : scene->FindObjectsOfType<UIText>()) {
            if (text->ShownAlpha() < 0.5f || text->Text().empty()) continue;
            const TextLabel* label = text->Label();
            const float scale = std::fabs(label->GetTransform().LossyScale().x);
            const float room = text->RectTransform()->size().x * scale * pixelsPerUnit;
            int w = 0, h = 0;
            EXPECT_TRUE(fonts.Measure(text->Text(), int(std::lround(label->height * pixelsPerUnit)), w, h));
            EXPECT_LE(float(w), room)
                << text->GetGameObject()->name << ": \"" << text->Text() << "\" is " << w << " px wide, room "
                << room << " px (" << screenWidth << "x" << screenHeight << ")";
            ++count;
        }
        return count;
    }
    // The terms whose English text, with its {NAME}s filled in, reads `text`.
    static std::vector<Shown> TermsOf(const std::string& text) {
        std::vector<Shown> found;
        for (const auto& [term, english] : Localization::Table(Localization::kEnglish)) {
            const std::vector<std::string> names = Localization::ParameterNames(english);
            std::string pattern;
            for (size_t i = 0; i < english.size(); ++i) {
                if (english[i] == '{') {
                    const size_t end = english.find('}', i);
                    if (end != std::string::npos &&
                        std::find(names.begin(), names.end(), english.substr(i + 1, end - i - 1)) !=
                            names.end()) {
                        pattern += "(.*?)";
                        i = end;
                        continue;
                    }
                }
                if (std::string("\\^$.|?*+()[]{}").find(english[i]) != std::string::npos) pattern += '\\';
                pattern += english[i];
            }
            std::smatch m;
            if (!std::regex_match(text, m, std::regex(pattern))) continue;
            Shown shown{term, {}};
            // Placeholders in order of appearance; a repeated one repeats its value.
            size_t group = 1;
            for (size_t i = 0; i < english.size() && group < m.size(); ++i)
                if (english[i] == '{') {
                    const size_t end = english.find('}', i);
                    const std::string name = english.substr(i + 1, end - i - 1);
                    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
                    shown.params[name] = m[group++].str();
                    i = end;
                }
            found.push_back(shown);
        }
        return found;
    }
};
