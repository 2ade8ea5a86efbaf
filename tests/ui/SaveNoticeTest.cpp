// The on-screen notice that this run is not being saved, in the built game.
#include "flow/SaveNotice.h"
#include "engine/Localization.h"
#include "flow/TextFit.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

#include <filesystem>

struct SaveNoticeTest : ScreensFixture {
    SaveNotice* notice() const { return h->scene.FindObjectOfType<SaveNotice>(); }
    // The notice's panel centre on screen.
    Vector2 NoticeOnScreen() const {
        const Vector3 s = gsm->cam_game->WorldToScreenPoint(notice()->text()->rectTransform()->WorldCentre());
        return {s.x, s.y};
    }
    void BuildOver(bool unreadable, bool savedElsewhere = false) {
        // A folder where the save belongs: the file exists but cannot be read as a file.
        if (unreadable) std::filesystem::create_directory(dir + "/tavo.sav");
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2));
        options.savedElsewhere = savedElsewhere;
        Build(options);
    }
};

TEST_F(SaveNoticeTest, AnUnreadableSaveIsToldOnScreenUntilTappedAway) {
    BuildOver(true);
    ASSERT_TRUE(RunUntil([&] { return notice()->IsShown(); }, 200));
    EXPECT_EQ(notice()->text()->text(), Localization::GetTranslation("save_unreadable"));
    EXPECT_NE(notice()->text()->text(), "save_unreadable");
    // Tapped, it fades at once instead of staying its full time.
    h->Frames(10);
    h->PressAt(NoticeOnScreen());
    h->Release();
    h->Frames(1);
    ASSERT_TRUE(RunUntil([&] { return !notice()->IsShown(); }, int(SaveNotice::FADE_TIME * 60) + 5));
}

TEST_F(SaveNoticeTest, ItLeavesByItself) {
    BuildOver(true);
    ASSERT_TRUE(RunUntil([&] { return notice()->IsShown(); }, 200));
    h->Frames(300);
    EXPECT_TRUE(notice()->IsShown());
    const int showFrames = int((SaveNotice::SHOW_TIME + 2 * SaveNotice::FADE_TIME) * 60) + 10;
    EXPECT_TRUE(RunUntil([&] { return !notice()->IsShown(); }, showFrames));
    h->Frames(120);
    EXPECT_FALSE(notice()->IsShown());
}

TEST_F(SaveNoticeTest, ACopyThatAnotherOneSavesForSaysSo) {
    BuildOver(false, true);
    ASSERT_TRUE(RunUntil([&] { return notice()->IsShown(); }, 200));
    EXPECT_EQ(notice()->text()->text(), Localization::GetTranslation("save_other_copy"));
    EXPECT_NE(notice()->text()->text(), "save_other_copy");
}

TEST_F(SaveNoticeTest, ASaveThatWasReadShowsNothing) {
    BuildOver(false);
    h->Frames(200);
    EXPECT_FALSE(notice()->IsShown());
    EXPECT_EQ(notice()->text(), nullptr);
}

TEST_F(SaveNoticeTest, ItsTextFitsThePanelInEveryLanguageAndOrientation) {
    for (const auto& [w, hgt] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        screenWidth = w;
        screenHeight = hgt;
        BuildOver(true);
        ASSERT_TRUE(RunUntil([&] { return notice()->IsShown(); }, 200));
        h->Frames(60); // the camera has settled on the first level
        TextFit fit;
        fit.scene = &h->scene;
        fit.screenWidth = w;
        fit.screenHeight = hgt;
        fit.ExpectShownTextsFit();
        EXPECT_GT(fit.checked, 0);
        // The panel lies inside the screen, clear of its edges.
        const UIRect* panel = notice()->panel();
        const Vector3 centre = panel->WorldCentre();
        const Vector3 panelScale = panel->transform().lossyScale();
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 edge = gsm->cam_game->WorldToScreenPoint(
                centre + Vector3(side * panel->size().x * panelScale.x / 2,
                                 side * panel->size().y * panelScale.y / 2, 0));
            EXPECT_GE(edge.x, 0);
            EXPECT_LE(edge.x, float(w));
            EXPECT_GE(edge.y, 0);
            EXPECT_LE(edge.y, float(hgt));
        }
        // Three lines high as well: the panel's height in pixels against the text's.
        const UIText* text = notice()->text();
        const Camera* camera = gsm->cam_game;
        const float pixelsPerUnit = float(camera->pixelHeight()) / (2 * camera->orthographicSize);
        const float scale = std::fabs(text->label()->transform().lossyScale().y);
        const float room = text->rectTransform()->size().y * scale * pixelsPerUnit;
        const float across = text->rectTransform()->size().x * scale * pixelsPerUnit;
        for (const Localization::Language& language : Localization::Languages())
            for (const char* term : {"save_unreadable", "save_other_copy"}) {
                fit.fonts.SetLanguage(language.name);
                int tw = 0, th = 0;
                ASSERT_TRUE(fit.fonts.Measure(Localization::GetTranslation(term, language.name),
                                              int(std::lround(text->label()->height * pixelsPerUnit)), tw,
                                              th));
                EXPECT_LE(float(th), room) << language.name << " " << term;
                EXPECT_LE(float(tw), across) << language.name << " " << term;
            }
        h.reset();
        std::filesystem::remove_all(dir + "/tavo.sav");
    }
}
