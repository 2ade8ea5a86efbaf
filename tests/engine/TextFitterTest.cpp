// The glyph height at which a text fits its box, whatever the fonts' widths do between sizes.
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A row pairs a request with a made-up font: widthAt returns the text's width at a pixel height,
// so no real glyphs are needed.
struct FitCase {
    const char* what;
    int pixels;
    float box;
    std::function<float(int)> widthAt;
    int expected;
};

TEST(TextFitter, TakesTheLargestHeightAtWhichTheTextFits) {
    const FitCase cases[] = {
        {"fits as asked", 20, 300, [](int p) { return 10.0f * float(p); }, 20},
        {"no box", 20, 0, [](int p) { return 10.0f * float(p); }, 20},
        {"scales down exactly", 20, 100, [](int p) { return 10.0f * float(p); }, 10},
        {"a width that does not scale", 20, 100, [](int p) { return 10.0f * float(p) + 5; }, 9},
        {"a width that grows faster than the size", 20, 100, [](int p) { return float(p * p); }, 10},
        {"a box too narrow for any size", 20, 1, [](int p) { return 10.0f * float(p); }, 1},
    };
    for (const FitCase& c : cases) {
        // Three rows share text, height 20 and box 100 but differ in widthAt; one shared fitter
        // would answer the later two from its cache.
        TextFitter fitter;
        const int fitted = fitter.Fit("text", c.pixels, c.box, c.widthAt);
        EXPECT_EQ(fitted, c.expected) << c.what;
        // Skips the row without a box, and the row ending at the floor of 1, where the text is 10
        // wide in a box of 1.
        if (c.expected > 1 && c.box > 0) {
            EXPECT_LE(c.widthAt(fitted), c.box) << c.what;
            // A reduced height must also be the largest that fits: with 10p + 5, height 9 gives 95
            // and height 10 gives 105, over 100.
            if (fitted < c.pixels) {
                EXPECT_GT(c.widthAt(fitted + 1), c.box) << c.what;
            }
        }
    }
}

TEST(TextFitter, MeasuresATextOnceUntilCleared) {
    TextFitter fitter;
    int measured = 0;
    auto widthAt = [&](int p) {
        ++measured;
        return 10.0f * float(p);
    };
    EXPECT_EQ(fitter.Fit("text", 20, 100, widthAt), 10);
    const int first = measured;
    EXPECT_EQ(fitter.Fit("text", 20, 100, widthAt), 10);
    // An unchanged count shows the repeat was answered without calling widthAt.
    EXPECT_EQ(measured, first);
    // Another text, height or box is another question.
    EXPECT_EQ(fitter.Fit("text", 20, 50, widthAt), 5);
    EXPECT_EQ(fitter.Fit("other", 20, 100, widthAt), 10);
    EXPECT_GT(measured, first);
    const int before = measured;
    fitter.Clear();
    fitter.Fit("text", 20, 100, widthAt);
    EXPECT_GT(measured, before);
}
} // namespace
