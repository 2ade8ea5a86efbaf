// Fonts for every shipped language: each text draws without missing glyphs, CJK from a CJK face, and
// rendered texts are cached and rebuilt on a change of language, size or colour.
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "platform/sdl/FontLookup.h"
#include "platform/sdl/OffscreenCanvas.h"

#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {
struct TextFontTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        Log::SetEcho(false);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Changing the language keeps it in the preference store: keep that out of the working folder.
        char pattern[] = "/tmp/tavo-fonts-XXXXXX";
        dir = mkdtemp(pattern);
        Storage::SetDataDir(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Localization::SetCurrentLanguage(Localization::kEnglish);
        Prefs::Reload();
        std::filesystem::remove_all(dir);
        Log::SetEcho(true);
    }
};

TEST_F(TextFontTest, EveryTextOfEveryLanguageDrawsWithoutMissingGlyphs) {
    for (const Localization::Language& language : Localization::Languages()) {
        SCOPED_TRACE(language.name);
        TextRenderer2D text(nullptr);
        text.SetLanguage(language.name);
        ASSERT_TRUE(text.HasFont());
        Log::Capture capture;
        for (const auto& [term, value] : Localization::Table(language.name)) {
            int w = 0, h = 0;
            EXPECT_TRUE(text.Measure(value, 24, w, h)) << term;
            EXPECT_GT(w, 0) << term;
        }
        EXPECT_EQ(capture.Count("No installed font has"), 0) << capture.Entries().front().message;
    }
}

// The first face of a language's chain must have its own script, so its texts are not pieced together
// from a fallback (Han characters differ in shape between the Chinese, Japanese and Korean faces).
TEST_F(TextFontTest, EachLanguageLeadsWithAFaceForItsOwnScript) {
    const std::vector<std::pair<const char*, const char*>> samples = {
        {"Japanese", "すべて削除しますか"},
        {"Korean", "모두 삭제할까요"},
        {"Chinese (Simplified)", "删除全部数据"},
        {"Chinese (Traditional)", "刪除所有資料"},
        {"Russian", "Удалить всё"},
        {"French", "Tout effacer"}};
    for (const auto& [language, sample] : samples) {
        SCOPED_TRACE(language);
        TextRenderer2D text(nullptr);
        text.SetLanguage(language);
        ASSERT_FALSE(text.Chain().empty());
        const std::u32string chars = Utf8::Decode(sample);
        EXPECT_EQ(FontLookup::CountCovered(text.Chain().front(), chars), chars.size())
            << text.Chain().front().family;
    }
}

TEST_F(TextFontTest, MixedScriptsInOneTextDrawFromTheChain) {
    TextRenderer2D text(nullptr);
    text.SetLanguage("English");
    Log::Capture capture;
    int wMixed = 0, h = 0, wLatin = 0;
    // The language screen shows every language in its own script, whatever the current one.
    ASSERT_TRUE(text.Measure("English Русский 日本語 한국어 简体中文 繁體中文", 24, wMixed, h));
    ASSERT_TRUE(text.Measure("English", 24, wLatin, h));
    EXPECT_GT(wMixed, 4 * wLatin);
    EXPECT_EQ(capture.Count("No installed font has"), 0);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(text.Measure("Tomorrow", 24, w1, h1));
    ASSERT_TRUE(text.Measure("Tomorrow:\nVery hard", 24, w2, h2));
    EXPECT_GT(h2, h1 * 3 / 2);
    EXPECT_GE(w2, w1);
}

TEST_F(TextFontTest, ATextWiderThanItsBoxIsDrawnSmallerToFitIt) {
    OffscreenCanvas canvas(400, 100);
    ASSERT_TRUE(canvas.Ok());
    Scene scene;
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->text = "Fortsetzen, wo das Spiel stand";
    label->screenSpace = true;
    label->screenPosition = Vector2(200, 50);
    label->height = 30;
    label->color = Color(1, 1, 1);
    // The columns with ink in them, from the left and right.
    auto ink = [&] {
        int left = canvas.Width(), right = -1;
        for (int x = 0; x < canvas.Width(); ++x)
            for (int y = 0; y < canvas.Height(); ++y)
                if (canvas.Pixel(x, y).r > 0.5f) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    canvas.Draw(scene);
    const auto [wideLeft, wideRight] = ink();
    ASSERT_GT(wideRight - wideLeft, 300) << "the text must be wider than the box below";
    label->boxWidth = 200;
    canvas.Draw(scene);
    const auto [left, right] = ink();
    EXPECT_GE(left, 100);
    EXPECT_LE(right, 300);
    EXPECT_GT(right - left, 170) << "fitted to the box, not far smaller";
}

// A text is copied one texel to one pixel: one drawn half a pixel off was resampled, and a window's GPU
// sampler dimmed a band of its glyphs.
TEST(TextPlacement, TextsLandOnWholePixelsAtTheirAnchor) {
    struct Case {
        TextAlign align;
        float x, y;
        int width, height;
        float left; // where the text's left edge belongs before rounding
    };
    for (const Case& c :
         {Case{TextAlign::Center, 480, 100, 451, 27, 254.5f},
          Case{TextAlign::Center, 480.25f, 99.5f, 200, 20, 380.25f},
          Case{TextAlign::Left, 10.6f, 40, 33, 17, 10.6f}, Case{TextAlign::Right, 300, 40.5f, 45, 18, 255}}) {
        DrawText t;
        t.align = c.align;
        t.x = c.x;
        t.y = c.y;
        const SDL_FRect r = TextRenderer2D::Placement(t, c.width, c.height);
        EXPECT_EQ(r.x, std::round(r.x));
        EXPECT_EQ(r.y, std::round(r.y));
        EXPECT_LE(std::fabs(r.x - c.left), 0.5f);
        EXPECT_LE(std::fabs(r.y + float(c.height) / 2 - c.y), 0.5f);
        EXPECT_EQ(r.w, float(c.width));
        EXPECT_EQ(r.h, float(c.height));
    }
}

TEST_F(TextFontTest, RenderedTextsAreCachedAndRebuiltOnLanguageSizeOrColour) {
    OffscreenCanvas canvas(200, 200);
    ASSERT_TRUE(canvas.Ok());
    Scene scene;
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->text = "TAVO";
    TextRenderer2D& text = canvas.Drawer()->Text();
    canvas.Draw(scene);
    canvas.Draw(scene);
    EXPECT_EQ(text.CachedTextures(), 1u);
    label->height = 0.8f;
    canvas.Draw(scene);
    label->color = Color(1, 0, 0);
    canvas.Draw(scene);
    EXPECT_EQ(text.CachedTextures(), 3u);
    const FontFace english = text.Chain().front();
    Localization::SetCurrentLanguage("Japanese");
    canvas.Draw(scene);
    EXPECT_EQ(text.CachedTextures(), 1u);
    EXPECT_FALSE(text.Chain().front() == english);
}
} // namespace
