// The save notice's edges never run through what the screen below shows.
#include "engine/Storage.h"
#include "flow/SaveNotice.h"
#include "flow/Screens.h"
#include "progress/TryteManager.h"
#include "support/ScreenShapes.h"
#include "ui/ScreensFixture.h"
#include "ui/UIRect.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {
using Band = SaveNotice::Band;
// The gap left between a moved edge and the piece it avoids; the expected values below use it, so
// they follow the constant.
constexpr float kClear = SaveNotice::kClearance;

TEST(SaveNoticePlacement, EdgesStandWhereNothingIsCut) {
    struct Case {
        const char* what;
        std::vector<Band> pieces;
        // Measured downwards, so top is the smaller number.
        float top, bottom; // expected
    };
    const Case cases[] = {
        {"nothing below", {}, 70, 170},
        {"a text wholly covered and one wholly clear", {{90, 110}, {180, 200}}, 70, 170},
        {"a title across the top edge: it reaches up over it", {{60, 100}}, 60 - kClear, 170},
        {"a title too near the window's edge to reach over: it steps down below it",
         {{5, 80}},
         80 + kClear,
         180 + kClear},
        {"a button across the bottom edge: it reaches down over it", {{150, 200}}, 70, 200 + kClear},
        {"a list of buttons close together: it stops in the first gap",
         {{150, 200}, {204, 254}, {258, 308}},
         70,
         200 + kClear},
        {"a panel taller than it may grow to: the bottom stays", {{150, 700}}, 70, 170},
    };
    for (const Case& c : cases) {
        // The wanted place is 70 to 170: top 70, height 100. A top edge that reaches up leaves the
        // bottom at 170, so the band grows; one that steps down takes the bottom along, as with
        // the title at 5 to 80, where both edges move by 10 + kClear and the height stays 100.
        const Band placed = SaveNotice::PlaceOver(c.pieces, 70, 100);
        EXPECT_FLOAT_EQ(placed.top, c.top) << c.what;
        EXPECT_FLOAT_EQ(placed.bottom, c.bottom) << c.what;
    }
}

// Runs once for each window size, given as width and height in pixels.
struct SaveNoticeOverScreens : ScreensFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    // Every text and shape of the screen below that the panel's top or bottom edge runs through.
    void ExpectNothingCut(const std::string& where) {
        TextRenderer2D fonts{nullptr};
        fonts.SetLanguage(Localization::CurrentLanguage());
        const std::vector<ScreenShapes::Piece> pieces =
            ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fonts);
        const GameObject* own = notice->Panel()->GetGameObject();
        // Walks up the parents, so anything nested in the panel counts as the notice's own; a
        // piece without an object never does.
        auto ofTheNotice = [own](const ScreenShapes::Piece& p) {
            for (const Transform* t = p.object ? &p.object->transform : nullptr; t; t = t->Parent())
                if (t->GetGameObject() == own) return true;
            return false;
        };
        // Starts inside out: if the notice drew no shape, top stays above bottom's value and the
        // assertion below fails.
        float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
        for (const ScreenShapes::Piece& p : pieces)
            if (ofTheNotice(p) && !p.isText) {
                top = std::min(top, p.lo.y);
                bottom = std::max(bottom, p.hi.y);
                left = std::min(left, p.lo.x);
                right = std::max(right, p.hi.x);
            }
        ASSERT_LT(top, bottom) << where << ": the notice is not on screen";
        int looked = 0;
        for (const ScreenShapes::Piece& p : pieces) {
            // Pieces wholly to the left or right of the panel cannot meet its top or bottom edge.
            if (ofTheNotice(p) || p.backdrop || p.hi.x < left || p.lo.x > right) continue;
            // What a veil drawn over it hides is not seen.
            const bool hidden = std::any_of(pieces.begin(), pieces.end(), [&](const ScreenShapes::Piece& q) {
                // One solid piece must cover the whole box by itself; two that hide it only
                // together do not count.
                return q.solid && !ofTheNotice(q) && ScreenShapes::DrawnAfter(q, p) &&
                       ScreenShapes::Inset(p.lo, p.hi, q.hull) >= 0;
            });
            if (hidden) continue;
            ++looked;
            // A cut needs more than a pixel on both sides: with an edge at 170, a piece from 150
            // to 171 passes and one from 150 to 172 fails.
            for (float edge : {top, bottom})
                EXPECT_FALSE(p.lo.y < edge - 1 && p.hi.y > edge + 1)
                    << where << ": the notice's edge at " << edge << " px runs through " << p.Name() << " ("
                    << p.lo.y << " to " << p.hi.y << ")";
        }
        // Without this, a screen where every piece was skipped would pass unexamined.
        EXPECT_GT(looked, 0) << where;
    }
    // Must be set before ExpectNothingCut, which reads its panel.
    SaveNotice* notice = nullptr;
};

TEST_P(SaveNoticeOverScreens, ItsEdgesCutNoTextOrButtonOfTheScreenBelow) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start([&] { TryteManager::Instance()->AddTryte(30); });
    notice = h->scene.FindObjectOfType<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    // Writes that fail: the notice stays up while screens open below it.
    struct FullDisk {
        // The failure is global, so the destructor lifts it even when an assertion ends the test
        // early.
        FullDisk() { Storage::SimulateWriteFailure(ENOSPC); }
        ~FullDisk() { Storage::SimulateWriteFailure(0); }
    } fullDisk;
    // A changed setting gives the game something to write, and that failing write brings the
    // notice up.
    GetPrefs()->SetPaletteID(2);
    ASSERT_TRUE(RunUntil([&] { return notice->IsShown(); }, 200));
    h->Frames(60);
    ExpectNothingCut("the menu");
    for (auto [state, name] : {std::pair{Screen::kSettings, "settings"},
                               {Screen::kLanguageSelect, "languages"},
                               {Screen::kPaletteSelect, "palettes"},
                               {Screen::kAbout, "about"},
                               {Screen::kSetSelect, "sets"}}) {
        ASSERT_TRUE(OpenOnTop(state)) << name;
        h->Frames(60);
        ASSERT_TRUE(notice->IsShown()) << name;
        ExpectNothingCut(name);
        // Each screen is closed again, so the next one also opens straight over the menu.
        gsm->PopState();
        ASSERT_TRUE(BackAtTheMenu()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveNoticeOverScreens,
                         ::testing::Values(std::pair{540, 960}, std::pair{960, 540}, std::pair{360, 640}),
                         [](const auto& info) {
                             // Gives names such as 540x960; a test name may hold only letters,
                             // digits and underscores.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
} // namespace
