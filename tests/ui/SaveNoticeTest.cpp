// The on-screen notice that this run is not being saved, in the built game.
#include "flow/SaveNotice.h"
#include "engine/Localization.h"
#include "engine/TaggedFile.h"
#include "flow/QuitPrompt.h"
#include "flow/TextFit.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

struct SaveNoticeTest : ScreensFixture {
    SaveNotice* Notice() const { return h->scene.FindObjectOfType<SaveNotice>(); }
    // The notice's panel centre on screen.
    Vector2 NoticeOnScreen() const {
        const Vector3 s = gsm->camGame->WorldToScreenPoint(Notice()->Text()->RectTransform()->WorldCentre());
        return {s.x, s.y};
    }
    void TearDown() override {
        Storage::SimulateWriteFailure(0);
        ScreensFixture::TearDown();
    }
    std::string Term() const { return Notice()->IsShown() ? Notice()->Text()->Term() : ""; }
    bool RunUntilTerm(const std::string& term, int frames = 200) {
        return RunUntil([&] { return Term() == term; }, frames);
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
    ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
    EXPECT_EQ(Notice()->Text()->Text(), Localization::GetTranslation("save_unreadable"));
    EXPECT_NE(Notice()->Text()->Text(), "save_unreadable");
    // Tapped, it fades at once instead of staying its full time.
    h->Frames(10);
    h->PressAt(NoticeOnScreen());
    h->Release();
    h->Frames(1);
    ASSERT_TRUE(RunUntil([&] { return !Notice()->IsShown(); }, int(SaveNotice::kFadeTime * 60) + 5));
}

TEST_F(SaveNoticeTest, AFolderThePlatformCouldNotReadIsToldAndNothingIsWrittenOverIt) {
    // The browser's storage failed to hand over the folder: what it holds must not be replaced.
    std::ofstream(dir + "/tavo.sav", std::ios::binary) << "progress that could not be read";
    GameOptions options;
    options.campaignFile = WriteCampaign(SmallCampaignText(2));
    options.folderUnreadable = "the storage failed";
    Build(options);
    ASSERT_TRUE(RunUntilTerm("save_unreadable"));
    SaveData::Instance()->SetMuted(true);
    h->Frames(int(SaveData::kSaveDelay * 60) + 30);
    EXPECT_EQ(SaveData::Instance()->SaveCount(), 0);
    EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), "progress that could not be read");
    EXPECT_FALSE(std::filesystem::exists(dir + "/tavo.sav.bad"));
}

TEST_F(SaveNoticeTest, ItLeavesByItself) {
    BuildOver(true);
    ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
    h->Frames(300);
    EXPECT_TRUE(Notice()->IsShown());
    const int showFrames = int((SaveNotice::kShowTime + 2 * SaveNotice::kFadeTime) * 60) + 10;
    EXPECT_TRUE(RunUntil([&] { return !Notice()->IsShown(); }, showFrames));
    h->Frames(120);
    EXPECT_FALSE(Notice()->IsShown());
}

TEST_F(SaveNoticeTest, ACopyThatAnotherOneSavesForSaysSo) {
    BuildOver(false, true);
    ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
    EXPECT_EQ(Notice()->Text()->Text(), Localization::GetTranslation("save_other_copy"));
    EXPECT_NE(Notice()->Text()->Text(), "save_other_copy");
}

TEST_F(SaveNoticeTest, ASaveThatWasReadShowsNothing) {
    BuildOver(false);
    h->Frames(200);
    EXPECT_FALSE(Notice()->IsShown());
    EXPECT_EQ(Notice()->Text(), nullptr);
}

TEST_F(SaveNoticeTest, ItsTextFitsThePanelInEveryLanguageAndOrientation) {
    const std::vector<std::string> terms = SaveNotice::Terms();
    EXPECT_EQ(terms.size(), 16u);
    for (const auto& [w, hgt] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        screenWidth = w;
        screenHeight = hgt;
        BuildOver(true);
        ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
        h->Frames(60); // the camera has settled on the first level
        TextFit fit;
        fit.scene = &h->scene;
        fit.screenWidth = w;
        fit.screenHeight = hgt;
        // The panel lies inside the screen, clear of its edges.
        const UIRect* panel = Notice()->Panel();
        const Vector3 centre = panel->WorldCentre();
        const Vector3 panelScale = panel->GetTransform().LossyScale();
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 edge = gsm->camGame->WorldToScreenPoint(
                centre + Vector3(side * panel->size().x * panelScale.x / 2,
                                 side * panel->size().y * panelScale.y / 2, 0));
            EXPECT_GE(edge.x, 0);
            EXPECT_LE(edge.x, float(w));
            EXPECT_GE(edge.y, 0);
            EXPECT_LE(edge.y, float(hgt));
        }
        UIText* text = Notice()->Text();
        const Camera* camera = gsm->camGame;
        const float pixelsPerUnit = float(camera->PixelHeight()) / (2 * camera->orthographicSize);
        for (const std::string& term : terms) {
            SCOPED_TRACE(term);
            text->SetTerm(term);
            h->Frames(1);
            fit.ExpectShownTextsFit();
            // Three lines high as well, and as wide as the panel: the text's size in pixels against the
            // panel's.
            const float scale = std::fabs(text->Label()->GetTransform().LossyScale().y);
            const float room = text->RectTransform()->size().y * scale * pixelsPerUnit;
            const float across = text->RectTransform()->size().x * scale * pixelsPerUnit;
            for (const Localization::Language& language : Localization::Languages()) {
                fit.fonts.SetLanguage(language.name);
                int tw = 0, th = 0;
                ASSERT_TRUE(fit.fonts.Measure(Localization::GetTranslation(term, language.name),
                                              int(std::lround(text->Label()->height * pixelsPerUnit)), tw,
                                              th));
                EXPECT_LE(float(th), room) << language.name;
                EXPECT_LE(float(tw), across) << language.name;
            }
        }
        EXPECT_GT(fit.checked, 0);
        h.reset();
        std::filesystem::remove_all(dir + "/tavo.sav");
    }
}

TEST_F(SaveNoticeTest, WritesThatFailAreToldWhileTheyFailAndTheirEndIsTold) {
    BuildOver(false);
    h->Frames(120);
    ASSERT_FALSE(Notice()->IsShown());
    const std::string before = ReadBytes(dir + "/tavo.sav");
    // The disk fills up: the next save fails, and keeps failing every second.
    Storage::SimulateWriteFailure(ENOSPC);
    GetPrefs()->SetPaletteID(3);
    ASSERT_TRUE(RunUntilTerm("save_failing_full"));
    EXPECT_NE(Notice()->Text()->Text(), "save_failing_full"); // translated
    // It does not leave by itself while the writes fail: longer than an unreadable save's notice stays.
    h->Frames(int((SaveNotice::kShowTime + 2 * SaveNotice::kFadeTime) * 60) + 30);
    EXPECT_EQ(Term(), "save_failing_full");
    // Another cause changes the words in place.
    Storage::SimulateWriteFailure(EROFS);
    ASSERT_TRUE(RunUntilTerm("save_failing_denied", 150));
    EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), before);
    // Room again: the next retry writes, and the player is told so, for a little while.
    Storage::SimulateWriteFailure(0);
    ASSERT_TRUE(RunUntilTerm(SaveNotice::kAgainTerm, 150));
    EXPECT_NE(ReadBytes(dir + "/tavo.sav"), before);
    EXPECT_FALSE(GetPrefs()->IsDirty());
    EXPECT_TRUE(RunUntil([&] { return !Notice()->IsShown(); },
                         int((SaveNotice::kAgainTime + 2 * SaveNotice::kFadeTime) * 60) + 10));
}

TEST_F(SaveNoticeTest, AFailingNoticeTappedAwayStillTellsThatSavingWorksAgain) {
    BuildOver(false);
    h->Frames(120);
    Storage::SimulateWriteFailure(EACCES);
    GetPrefs()->SetPaletteID(2);
    ASSERT_TRUE(RunUntilTerm("save_failing_denied"));
    h->Frames(30);
    h->PressAt(NoticeOnScreen());
    h->Release();
    ASSERT_TRUE(RunUntil([&] { return !Notice()->IsShown(); }, int(SaveNotice::kFadeTime * 60) + 5));
    // Retries go on failing with the same cause: it stays away.
    h->Frames(180);
    EXPECT_FALSE(Notice()->IsShown());
    Storage::SimulateWriteFailure(0);
    EXPECT_TRUE(RunUntilTerm(SaveNotice::kAgainTerm, 150));
}

TEST_F(SaveNoticeTest, ADamagedSaveThatCannotBeCopiedAsideSaysItIsDamagedAndWhy) {
    struct Case {
        int error;
        const char* term;
    } cases[] = {{ENOSPC, "save_damaged_full"}, {EROFS, "save_damaged_denied"}, {EIO, "save_damaged_other"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        std::ofstream(dir + "/tavo.sav") << "this is not a save";
        Storage::SimulateWriteFailure(c.error);
        BuildOver(false);
        ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
        EXPECT_EQ(Term(), c.term);
        // Left as it was, with no copy, for the next start to try again.
        EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), "this is not a save");
        EXPECT_FALSE(std::filesystem::exists(dir + "/tavo.sav.bad"));
        // Room again later in the run: still nothing is written over it, not even at the quit.
        Storage::SimulateWriteFailure(0);
        GetPrefs()->SetPaletteID(3);
        h->Frames(120);
        h.reset();
        EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), "this is not a save");
    }
    // Whole records with a damaged value in them (a clue string one short) tell the same.
    std::filesystem::remove(dir + "/tavo.sav");
    BuildOver(false);
    h->Frames(10);
    h.reset();
    TaggedFileWriter clues(dir + "/tavo.sav");
    clues.Write(SaveData::kKeyClueUnlocked, std::string(998, '0'));
    ASSERT_TRUE(clues.Commit());
    const std::string damaged = ReadBytes(dir + "/tavo.sav");
    Storage::SimulateWriteFailure(ENOSPC);
    BuildOver(false);
    ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
    EXPECT_EQ(Term(), "save_damaged_full");
    h->Frames(120);
    h.reset();
    EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), damaged);
}

TEST_F(SaveNoticeTest, WithoutADataFolderThePlayIsNotSavedAndTheNoticeSaysSo) {
    // Started from some folder, which must stay as it was.
    const std::string work = dir + "/working";
    std::filesystem::create_directories(work);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    GameOptions options;
    options.campaignFile = WriteCampaign(SmallCampaignText(2));
    h = std::make_unique<TouchHarness>(screenWidth, screenHeight);
    Storage::SetDataDir("");
    BuildGame(h->scene, options);
    gsm = ScreenStack::Instance();
    game = StateGame::Instance();
    ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
    EXPECT_EQ(Term(), "save_no_folder");
    GetPrefs()->SetPaletteID(3);
    SaveData::SetHasChosenLanguage();
    h->Frames(180);
    h.reset();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

// Over the menu, each key a player tries to close a message with sends the notice away and does nothing
// else; the same key pressed again is the menu's: Escape asks before quitting, Return and Space begin.
TEST_F(SaveNoticeTest, TheKeysAPlayerTriesSendItAwayAndThenReachTheScreenBelow) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::Space, KeyCode::KeypadEnter}) {
        SCOPED_TRACE(int(key));
        std::filesystem::create_directory(dir + "/tavo.sav");
        Start();
        ASSERT_TRUE(RunUntil([&] { return Notice()->IsShown(); }, 200));
        h->Frames(30);
        PressKey(key);
        EXPECT_TRUE(RunUntil([&] { return !Notice()->IsShown(); }, int(SaveNotice::kFadeTime * 60) + 5));
        EXPECT_TRUE(AtMenu()) << Stack();
        EXPECT_FALSE(StateMenu::Instance()->GetQuitPrompt()->IsShown());
        PressKey(key);
        h->Frames(1);
        if (key == KeyCode::Escape)
            EXPECT_TRUE(StateMenu::Instance()->GetQuitPrompt()->IsShown());
        else
            EXPECT_TRUE(RunUntil([&] { return Stack() != "Menu->"; }, 300));
        h.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// The preferences file cannot be written while the save can (here a folder has taken its name): the
// notice says so for as long as it fails, the choice holds for the run, and once the file can be written
// again the next retry writes it and the notice says so. The save file is never touched by it.
TEST_F(SaveNoticeTest, SettingsThatCannotBeWrittenAreToldUntilTheyAreWrittenAgain) {
    BuildOver(false);
    h->Frames(120);
    ASSERT_FALSE(Notice()->IsShown());
    const std::string prefsFile = dir + "/" + Prefs::kFileName;
    ASSERT_TRUE(std::filesystem::remove(prefsFile) || !std::filesystem::exists(prefsFile));
    std::filesystem::create_directory(prefsFile);
    const std::string save = ReadBytes(dir + "/tavo.sav");
    GameView::Instance()->SetSwipeAnimation(false);
    ASSERT_TRUE(RunUntilTerm(SaveNotice::SettingsTermFor(Storage::WriteFault::Other)));
    EXPECT_NE(Notice()->Text()->Text(), "settings_failing_other"); // translated
    EXPECT_FALSE(GameView::Instance()->IsSwipeAnimationActive());
    h->Frames(int((SaveNotice::kShowTime + 2 * SaveNotice::kFadeTime) * 60) + 30);
    EXPECT_EQ(Term(), "settings_failing_other");
    std::filesystem::remove(prefsFile);
    ASSERT_TRUE(RunUntilTerm(SaveNotice::kSettingsAgainTerm, 150));
    EXPECT_NE(ReadBytes(prefsFile).find("swipe_animation\t0"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir + "/tavo.sav"), save);
    EXPECT_TRUE(RunUntil([&] { return !Notice()->IsShown(); },
                         int((SaveNotice::kAgainTime + 2 * SaveNotice::kFadeTime) * 60) + 10));
}

// At rest the loop sleeps; a preferences file that could not be written still gets its retry on time, and
// the loop wakes for it.
TEST_F(SaveNoticeTest, AFailedSettingsWriteIsRetriedWhileTheLoopRests) {
    BuildOver(false);
    h->Frames(120);
    const std::string prefsFile = dir + "/" + Prefs::kFileName;
    ASSERT_TRUE(std::filesystem::remove(prefsFile) || !std::filesystem::exists(prefsFile));
    std::filesystem::create_directory(prefsFile);
    GameView::Instance()->SetSwipeAnimation(false);
    ASSERT_TRUE(RunUntilTerm(SaveNotice::SettingsTermFor(Storage::WriteFault::Other)));
    h->Frames(int((SaveNotice::kShowTime + 2 * SaveNotice::kFadeTime) * 60) + 30);
    std::filesystem::remove(prefsFile);
    EXPECT_LE(h->app.RestSeconds(), SaveData::kSaveDelay) << "the loop wakes for the retry";
    h->backend.PassTime(SaveData::kSaveDelay);
    h->Frames(1);
    EXPECT_NE(ReadBytes(prefsFile).find("swipe_animation\t0"), std::string::npos);
}
