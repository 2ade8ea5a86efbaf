// The save data: exact file bytes, conversion of old keys, delayed and safe writes, days, reset and damage.
#include "ProgressFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TaggedFile.h"

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
using SaveFileTest = ProgressFixture;

// The string is 999 characters long with '1' at 0, 5 and 998. Because both end positions are set,
// a string that is shifted or loses a character at either end no longer compares equal.
std::string ReferenceClues() {
    std::string clues(999, '0');
    for (int i : {0, 5, 998}) clues[size_t(i)] = '1';
    return clues;
}

// Where two byte strings first differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // The loop also stops when the shorter string runs out, so equal strings are those where both
    // ends were reached together. If one string is a prefix of the other, the offset is the
    // shorter length: "abc" against "abcd" gives offset 3, sizes 3 and 4.
    if (i == a.size() && i == b.size()) return "identical";
    return "first difference at offset " + std::to_string(i) + " (sizes " + std::to_string(a.size()) +
           " and " + std::to_string(b.size()) + ")";
}

// The state the hand-built reference file encodes (see data/make_reference.py).
void ApplyReferenceState(SaveData* p) {
    // Level 24 is the last slot of set 0, so the grid's row end is exercised too. Set 1 needs a
    // campaign of at least two stages, which the caller must install before the save starts.
    for (auto [s, l] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 24}, {1, 5}}) p->SetLevelComplete(s, l);
    p->SetStageComplete(0);
    p->SetDailyLevelComplete(1, 3, true);
    // The total goes in as 299 because completing daily set 2 below adds one, which gives the 300
    // that ExpectReferenceState looks for. With the two calls swapped, the total would end at 299.
    p->SetTotalDailySetsComplete(299);
    for (int l = 0; l < 25; ++l) p->SetDailyLevelComplete(2, l, true);
    p->SetDailyStageComplete(2, true);
    p->SetTryteList(ReferenceClues());
    p->SetMuted(true);
    p->SetPaletteID(3);
    p->SetNotFirstBoot();
}

// The expected values mirror ApplyReferenceState, so a change to one needs the same change in the
// other and in the reference file. The daily checks also depend on the fixture's `today` being the
// date stored in the file, since progress from another day is cleared at start.
void ExpectReferenceState(const SaveData* p) {
    EXPECT_EQ(p->StoredStageCount(), 2);
    for (int s = 0; s < 2; ++s)
        for (int l = 0; l < 25; ++l) {
            // Exactly five of the 50 flags may be true: levels 0, 1, 2 and 24 of set 0 and level 5
            // of set 1. The other 45 are checked as false, so a flag read into the wrong row or
            // column is noticed.
            const bool expected = (s == 0 && (l <= 2 || l == 24)) || (s == 1 && l == 5);
            EXPECT_EQ(p->IsLevelComplete(s, l), expected) << s << "," << l;
        }
    EXPECT_TRUE(p->IsStageComplete(0));
    EXPECT_FALSE(p->IsStageComplete(1));
    EXPECT_TRUE(p->IsDailyLevelComplete(1, 3));
    EXPECT_FALSE(p->IsDailyLevelComplete(1, 4));
    EXPECT_EQ(p->CountLevelsCompleteInDailyStage(2), 25);
    EXPECT_TRUE(p->IsDailyStageComplete(2));
    EXPECT_FALSE(p->IsDailyStageComplete(0));
    EXPECT_EQ(p->GetDate(), "17122026");
    EXPECT_EQ(p->GetTryteList(), ReferenceClues());
    EXPECT_TRUE(p->IsMuted());
    EXPECT_EQ(p->GetPaletteID(), 3);
    EXPECT_FALSE(p->IsFirstBoot());
    // ApplyReferenceState leaves this flag alone, so it keeps its starting value, unlike the
    // first-boot flag above it.
    EXPECT_TRUE(p->IsFirstDaily());
    EXPECT_EQ(p->TotalDailySetsComplete(), 300);
}

// A file-size limit makes every write stop short, as a full disk would.
struct DiskFull {
    // The previous limit and signal handler are kept here for the destructor. Both belong to the
    // whole process, so while an instance is alive other files written by the test program are
    // limited as well; keep its scope small.
    rlimit old{};
    void (*handler)(int);
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &old);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write fails with an error instead, which is what the code under test has to
        // handle.
        handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Just the soft limit is lowered, to 64 bytes, which is less than a save file needs. The
        // hard limit keeps its old value, because an unprivileged process could not raise it again
        // in the destructor.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        // The limit is lifted before the handler comes back, so there is no moment when a write
        // could hit the small limit with the default, fatal action in place.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
};
} // namespace

// The bytes are compared, not the values, so a change in record order, type or padding fails even
// if the file would still load. The campaign has two stages because the stored grid takes its row
// count from the campaign.
TEST_F(SaveFileTest, AKnownStateSavesToTheHandBuiltReferenceBytes) {
    SaveData::SetCampaign(MakeCampaign(2));
    SaveData* p = StartSave();
    ApplyReferenceState(p);
    ASSERT_TRUE(p->Save());
    const std::string written = ReadBytes(SavePath()), reference = ReferenceSave();
    // Comparing with == inside EXPECT_TRUE keeps gtest from printing two binary strings;
    // FirstDifference gives the offset instead.
    EXPECT_TRUE(written == reference) << FirstDifference(written, reference);
}

TEST_F(SaveFileTest, TheReferenceFileLoadsBackToTheSameState) {
    SaveData::SetCampaign(MakeCampaign(2));
    WriteBytes(SavePath(), ReferenceSave());
    // The capture has to exist before StartSave, because loading, with its log lines, happens
    // while the component starts.
    Log::Capture capture;
    SaveData* p = StartSave();
    EXPECT_TRUE(capture.Contains("save file exists: True"));
    EXPECT_TRUE(p->HadExistingLocalSave());
    ExpectReferenceState(p);
    // Loading a whole file from the same day changes nothing, so there is no pending write and the
    // save count is still 0. The explicit Save below then has to reproduce the same bytes.
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ(p->SaveCount(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
    ASSERT_TRUE(p->Save());
    EXPECT_TRUE(ReadBytes(SavePath()) == ReferenceSave());
}

TEST_F(SaveFileTest, AFirstRunWithoutOldKeysStartsFreshAndWritesTheFileAtOnce) {
    Log::Capture capture;
    SaveData* p = StartSave();
    for (const char* line : {"Loading save data", "save file exists: False", "converting player pref data"})
        EXPECT_EQ(capture.Count(line), 1) << line;
    EXPECT_TRUE(capture.Contains("save file: " + SavePath()));
    EXPECT_TRUE(capture.Contains("loading now ... file: " + SavePath()));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    // No frame has run yet, so this one write happened during the start itself and not through the
    // one-second delay.
    EXPECT_EQ(p->SaveCount(), 1);
    EXPECT_FALSE(p->HadExistingLocalSave());
    EXPECT_TRUE(p->IsFirstBoot());
    EXPECT_TRUE(p->IsFirstDaily());
    EXPECT_EQ(p->GetDate(), today);
    EXPECT_EQ(p->StoredStageCount(), SaveData::kDefaultStageCount);
    EXPECT_EQ(p->CountLevelsCompleteInStage(0), 0);
}

// The conversion is traced with values on both sides of each rule. Set 0 has all 25 levels and
// becomes complete, while set 10 has 24 and does not. Its levels hold 2, which shows that a value
// other than 1 counts as done, and level 7 of set 3 holds 0 and stays open.
TEST_F(SaveFileTest, OldPreferenceKeysAreConvertedOnce) {
    for (int l = 0; l < 25; ++l) Prefs::SetInt("tavo_levelcomplete_0_" + std::to_string(l), 1);
    for (int l = 0; l < 24; ++l) Prefs::SetInt("tavo_levelcomplete_10_" + std::to_string(l), 2);
    for (int l = 0; l < 25; ++l) Prefs::SetInt("tavo_daily_levelcomplete_1_" + std::to_string(l), 1);
    Prefs::SetInt("tavo_levelcomplete_3_7", 0);
    Prefs::SetInt("tavo_ismuted", 1);
    // The old date has to be today's, or the daily levels set above would be cleared as an earlier
    // day's and daily set 1 would not come out complete.
    Prefs::SetString("tavo_daily_date", today);
    Prefs::SetString("dusgar_clues_unlocked", ReferenceClues());
    Prefs::SetInt("tavo_palette_id", 4);
    // A stored 1 means that the first boot is over, so IsFirstBoot is false after the conversion.
    Prefs::SetInt("tavo_firstboot", 1);
    Prefs::SetInt("tavo_daily_sets_complete", 7);
    SaveData* p = StartSave();
    EXPECT_EQ(p->CountLevelsCompleteInStage(0), 25);
    EXPECT_TRUE(p->IsStageComplete(0));
    EXPECT_EQ(p->CountLevelsCompleteInStage(10), 24);
    EXPECT_FALSE(p->IsStageComplete(10));
    EXPECT_FALSE(p->IsLevelComplete(3, 7));
    EXPECT_TRUE(p->IsDailyStageComplete(1));
    EXPECT_FALSE(p->IsDailyStageComplete(0));
    EXPECT_TRUE(p->IsMuted());
    EXPECT_EQ(p->GetTryteList(), ReferenceClues());
    EXPECT_EQ(p->GetPaletteID(), 4);
    EXPECT_FALSE(p->IsFirstBoot());
    EXPECT_TRUE(p->IsFirstDaily());
    // Daily set 1 is found complete during the conversion, yet the total stays at the stored 7 and
    // does not become 8: that set is not counted a second time.
    EXPECT_EQ(p->TotalDailySetsComplete(), 7);
    EXPECT_TRUE(Prefs::HasKey("tavo_ismuted")); // the old keys stay behind

    // The next start reads the file; changed old keys no longer matter.
    Prefs::SetInt("tavo_palette_id", 9);
    // The save file was written by the first start, so this second start takes the palette from it
    // (4) and ignores the 9 now in the preferences.
    NewScene();
    Log::Capture capture;
    p = StartSave();
    EXPECT_EQ(capture.Count("converting player pref data"), 0);
    EXPECT_EQ(p->GetPaletteID(), 4);
    EXPECT_TRUE(p->IsStageComplete(0));
}

// The delay runs from the first change and is not restarted by later ones. The changes come at
// frames 0, 2 and 4 after `first`, and at 0.125 s a frame one second is 8 frames, so the write is
// due at first + 8. A delay restarted by each change would put it at first + 12.
TEST_F(SaveFileTest, ABurstOfChangesIsWrittenOnceOneSecondAfterTheFirst) {
    SaveData* p = StartSave();
    ASSERT_EQ(p->SaveCount(), 1);
    std::vector<int> writeFrames;
    auto frame = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The save count is compared around each step, so the list holds the exact frames in
            // which a write took place.
            const int before = p->SaveCount();
            app->Step();
            if (p->SaveCount() != before) writeFrames.push_back(int(Time::FrameCount()));
        }
    };
    frame(3); // clean frames do nothing
    const int64_t first = Time::FrameCount();
    p->SetLevelComplete(0, 0); // 0.125 s frames: three changes within half a second
    frame(2);
    p->SetPaletteID(2);
    frame(2);
    p->SetMuted(true);
    // Thirty frames go well past the due write, so a second write for the later two changes would
    // show up in the list as well.
    frame(30);
    EXPECT_EQ(writeFrames, std::vector<int>{int(first) + 8});
    TaggedFileReader r(SavePath());
    bool muted = false;
    int32_t palette = 0;
    EXPECT_TRUE(r.Read(SaveData::kKeyIsMuted, muted) && muted);
    EXPECT_TRUE(r.Read(SaveData::kKeyPalette, palette));
    EXPECT_EQ(palette, 2);
    EXPECT_FALSE(p->IsDirty());
}

// Each case leaves the game in a different way while a change waits for its delayed write, and the
// file must already hold the new palette afterwards. The three cases share one data folder.
TEST_F(SaveFileTest, AChangeYoungerThanOneSecondSurvivesQuitBackgroundAndShutdown) {
    struct Case {
        const char* name;
        std::function<void(SaveFileTest&, SaveData*)> leave;
    } cases[] = {
        {"quit", [](SaveFileTest& t, SaveData*) { t.app->Shutdown(); }},
        {"background",
         [](SaveFileTest& t, SaveData*) {
             // The pause is queued in the backend and reaches the application during the next
             // step, so the step is needed for anything to happen.
             t.backend.QueuePause(true);
             t.app->Step();
         }},
        {"manager destroyed",
         [](SaveFileTest& t, SaveData* p) {
             t.scene->Destroy(p->GetGameObject());
             // Destroy puts the removal off until the flush. After this line `p` points to a
             // destroyed component and must not be used.
             t.scene->FlushDestroyed();
         }},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        NewScene();
        SaveData* p = StartSave();
        Frames(2);
        // Each case stores a different palette, 10, 11 or 12, so a value left in the file by the
        // case before cannot pass for this one's.
        p->SetPaletteID(10 + i);
        Frames(1); // 0.125 s: far from the delayed write
        const int before = p->SaveCount();
        cases[i].leave(*this, p);
        TaggedFileReader r(SavePath());
        int32_t palette = -1;
        EXPECT_TRUE(r.Read(SaveData::kKeyPalette, palette));
        EXPECT_EQ(palette, 10 + i);
        if (i < 2) { // the destroyed manager is gone
            // The count rises by exactly one, so leaving the game writes the change and does not
            // write it twice.
            EXPECT_EQ(p->SaveCount(), before + 1);
        }
    }
}

// Each setter is called, saved and called again with the same value. The repeated call should
// leave the data clean, except for SetStageComplete and SetDailyStageComplete, which mark it dirty
// each time; their rows say so with `true`.
TEST_F(SaveFileTest, EachSetterMarksDirtyOnlyWhenItChangesSomething) {
    SaveData* p = StartSave();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool dirtyWhenRepeated;
    } cases[] = {
        {"SetLevelComplete", [&] { p->SetLevelComplete(1, 2); }, false},
        {"SetStageComplete", [&] { p->SetStageComplete(1); }, true},
        {"SetDailyLevelComplete", [&] { p->SetDailyLevelComplete(0, 4, true); }, false},
        {"SetDailyStageComplete", [&] { p->SetDailyStageComplete(0, true); }, true},
        {"SetTotalDailySetsComplete", [&] { p->SetTotalDailySetsComplete(12); }, false},
        {"SetDate", [&] { p->SetDate(); }, false},
        {"SetTryteList", [&] { p->SetTryteList("010"); }, false},
        {"SetPaletteID", [&] { p->SetPaletteID(5); }, false},
        {"SetMuted", [&] { p->SetMuted(true); }, false},
        {"SetNotFirstBoot", [&] { p->SetNotFirstBoot(); }, false},
        {"SetNotFirstDaily", [&] { p->SetNotFirstDaily(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        p->Save();
        ASSERT_FALSE(p->IsDirty());
        c.change();
        EXPECT_EQ(p->IsDirty(), c.dirtyWhenRepeated);
        // This save clears the mark left by the two setters that are dirty when repeated, so the
        // next case starts clean.
        p->Save();
    }
    // Clearing a daily level is a change.
    p->SetDailyLevelComplete(0, 4, false);
    EXPECT_TRUE(p->IsDirty());
}

// The total rises when a set goes from open to complete, not on each call. Two calls for set 1
// give 1, and set 2 then brings it to 2.
TEST_F(SaveFileTest, ADailySetCompletedTwiceCountsOnce) {
    SaveData* p = StartSave();
    Log::Capture capture;
    p->SetDailyStageComplete(1, true);
    p->SetDailyStageComplete(1, true);
    EXPECT_EQ(p->TotalDailySetsComplete(), 1);
    EXPECT_EQ(capture.Count("Increasing d count: "), 1);
    EXPECT_TRUE(capture.Contains("Increasing d count: 1"));
    p->SetDailyStageComplete(2, true);
    EXPECT_EQ(p->TotalDailySetsComplete(), 2);
    EXPECT_TRUE(capture.Contains("Increasing d count: 2"));
    // A damaged save holding the largest count keeps it rather than overflowing.
    p->SetTotalDailySetsComplete(INT32_MAX);
    // Daily set 0 has not been completed in this test, so this call really would add one, and
    // INT32_MAX + 1 does not fit in the counter.
    p->SetDailyStageComplete(0, true);
    EXPECT_EQ(p->TotalDailySetsComplete(), INT32_MAX);
}

TEST_F(SaveFileTest, StartingOnALaterDayClearsOnlyTheDailyProgress) {
    SaveData* p = StartSave();
    p->SetLevelComplete(4, 4);
    for (int s = 0; s < 3; ++s) {
        for (int l = 0; l < 25; ++l) p->SetDailyLevelComplete(s, l, true);
        p->SetDailyStageComplete(s, true);
    }
    ASSERT_TRUE(p->Save());
    NewScene();
    // The `today` hook reads this member each time it is called, so the new date must be in place
    // before StartSave compares it with the stored one.
    today = "18122026";
    p = StartSave();
    EXPECT_EQ(p->GetDate(), "18122026");
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(p->IsDailyStageComplete(s));
        EXPECT_EQ(p->CountLevelsCompleteInDailyStage(s), 0);
    }
    // The lifetime total is not daily progress: the three sets finished yesterday still count
    // after their flags are cleared.
    EXPECT_EQ(p->TotalDailySetsComplete(), 3);
    EXPECT_TRUE(p->IsLevelComplete(4, 4));
    // Unlike a first run, the change of day does not write the file at once; the cleared flags
    // wait for a save.
    EXPECT_TRUE(p->IsDirty());

    // The same day again keeps it.
    p->SetDailyLevelComplete(0, 0, true);
    ASSERT_TRUE(p->Save());
    NewScene();
    p = StartSave();
    EXPECT_TRUE(p->IsDailyLevelComplete(0, 0));
}

// The reset runs over several frames. StartResetAll deletes the file and restores the defaults in
// memory at once, the fourth frame writes a new file, and the fifth rebuilds the menu and applies
// the palette and the volume. The frame counts below pin each step.
TEST_F(SaveFileTest, DeleteAllDataRewritesDefaultsFourFrameEndsLaterThenRefreshes) {
    int menuRebuilds = 0, palette = -1;
    std::vector<float> volumes;
    auto& w = SaveData::GetHooks();
    w.rebuildMenuIfCurrent = [&] { ++menuRebuilds; };
    w.applyPalette = [&](int32_t id) { palette = id; };
    w.hasLoadedAudio = [] { return true; };
    w.setGlobalVolume = [&](float v) { volumes.push_back(v); };
    SaveData::SetHasChosenLanguage();
    SaveData* p = StartSave();
    TryteManager* trytes = StartTrytes();
    trytes->AddTryte(3);
    p->SetLevelComplete(0, 0);
    p->SetPaletteID(4);
    p->SetMuted(true);
    p->SetNotFirstBoot();
    ASSERT_TRUE(p->Save());
    // Muting above has already sent a volume. Emptying the list lets the check below see just what
    // the reset sends: a single 1.0, since the default is not muted.
    volumes.clear();

    Log::Capture capture;
    p->StartResetAll();
    EXPECT_TRUE(capture.Contains("deleting all data"));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(SaveData::HasNotChosenLanguage());
    EXPECT_FALSE(p->IsLevelComplete(0, 0));
    EXPECT_TRUE(p->IsFirstBoot());
    Frames(3);
    // Three frames in, the file must still be missing, so nothing else may write it while the
    // reset is under way.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(menuRebuilds, 0);
    Frames(1);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(menuRebuilds, 0); // the refresh comes after the next frame's updates
    Frames(1);
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(palette, 0);
    EXPECT_EQ(volumes, std::vector<float>{1.0f});
    EXPECT_EQ(trytes->GetTryteCount(), 0);
    EXPECT_FALSE(p->IsDirty());
    Frames(10);
    // Ten more frames show that the refresh runs once per reset and is not repeated.
    EXPECT_EQ(menuRebuilds, 1);

    NewScene();
    p = StartSave();
    EXPECT_FALSE(p->IsLevelComplete(0, 0));
    EXPECT_EQ(p->GetPaletteID(), 0);
    EXPECT_TRUE(p->IsFirstBoot());
}

// The old preference keys stay behind after a conversion, and the reset deletes the save file. A
// start that finds no file would convert those keys again, so quitting one frame into the reset,
// ahead of its fourth-frame write, must still leave the player without the old progress.
TEST_F(SaveFileTest, QuittingDuringDeleteAllDataDoesNotBringOldKeysBack) {
    Prefs::SetInt("tavo_levelcomplete_0_0", 1);
    SaveData* p = StartSave();
    ASSERT_TRUE(p->IsLevelComplete(0, 0));
    p->StartResetAll();
    Frames(1);
    app->Shutdown();
    NewScene();
    p = StartSave();
    EXPECT_FALSE(p->IsLevelComplete(0, 0));
}

// Until the audio has loaded, muting changes the stored flag but sends no volume. After that,
// three calls send one volume each: OnLoadedAudio sends 0 for the flag set earlier, the repeated
// mute sends 0 again, and unmuting sends 1.
TEST_F(SaveFileTest, MutingFollowsTheAudioOnceItHasLoaded) {
    bool loaded = false;
    std::vector<float> volumes;
    SaveData::GetHooks().hasLoadedAudio = [&] { return loaded; };
    SaveData::GetHooks().setGlobalVolume = [&](float v) { volumes.push_back(v); };
    SaveData* p = StartSave();
    p->SetMuted(true);
    EXPECT_TRUE(volumes.empty());
    loaded = true;
    p->OnLoadedAudio();
    p->SetMuted(true); // unchanged, but the volume is applied again
    p->SetMuted(false);
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

TEST_F(SaveFileTest, DisabledSavesWriteNothing) {
    SaveData* p = StartSave();
    const std::string before = ReadBytes(SavePath());
    p->debugDisableSave = true;
    p->SetPaletteID(6);
    Log::Capture capture;
    // Nine frames are 1.125 s, just past the one-second delay. The due save is skipped with one
    // log line and the data is marked clean, so it is not tried again, while the palette in memory
    // keeps its new value.
    Frames(9);
    EXPECT_EQ(capture.Count("save disabled"), 1);
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ(p->GetPaletteID(), 6);
    EXPECT_EQ(ReadBytes(SavePath()), before);
}

// The reference file holds two stages and the campaign has five, so loading must add three empty
// rows without moving the flags already there. Level 24 of stage 4 is the last slot of the grown
// grid.
TEST_F(SaveFileTest, ASaveFromAShorterCampaignKeepsItsFlagsAndGrows) {
    SaveData::SetCampaign(MakeCampaign(2));
    WriteBytes(SavePath(), ReferenceSave());
    SaveData::SetCampaign(MakeCampaign(5));
    SaveData* p = StartSave();
    EXPECT_EQ(p->StoredStageCount(), 5);
    EXPECT_TRUE(p->IsLevelComplete(0, 24));
    EXPECT_TRUE(p->IsLevelComplete(1, 5));
    EXPECT_TRUE(p->IsStageComplete(0));
    EXPECT_FALSE(p->IsStageComplete(4));
    p->SetLevelComplete(4, 24);
    EXPECT_TRUE(p->IsLevelComplete(4, 24));
    // A campaign handed over later grows the running data too.
    SaveData::SetCampaign(MakeCampaign(7));
    // SetCampaign reaches the SaveData that is already running, so stage 6 can be set straight
    // away without another start.
    EXPECT_EQ(p->StoredStageCount(), 7);
    p->SetStageComplete(6);
    ASSERT_TRUE(p->Save());
    TaggedFileReader r(SavePath());
    Array2D<bool> levels;
    std::vector<bool> stages;
    ASSERT_TRUE(r.Read(SaveData::kKeyLevelComplete, levels));
    ASSERT_TRUE(r.Read(SaveData::kKeyStageComplete, stages));
    // The file is read back on its own, which shows that the grown size reaches the disk and not
    // just the memory. Row 0 and row 4 must both still be at their places.
    EXPECT_EQ(levels.rows, 7);
    EXPECT_TRUE(levels.At(4, 24) && levels.At(0, 24));
    ASSERT_EQ(stages.size(), 7u);
    EXPECT_TRUE(stages[6] && stages[0]);
}

// With two stages the valid indices are 0 and 1 for stages, 0 to 24 for levels and 0 to 2 for
// daily sets. A refused setter changes nothing and leaves the data clean, and a refused query
// answers false or 0.
TEST_F(SaveFileTest, OutOfRangeIndicesAreRefusedWithALine) {
    SaveData::SetCampaign(MakeCampaign(2));
    SaveData* p = StartSave();
    Log::Capture capture;
    p->SetLevelComplete(2, 0);
    p->SetDailyLevelComplete(3, 0, true);
    EXPECT_FALSE(p->IsLevelComplete(0, 25));
    EXPECT_FALSE(p->IsStageComplete(-1));
    EXPECT_EQ(p->CountLevelsCompleteInStage(9), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "out of range"), 4);
    EXPECT_FALSE(p->IsDirty());
}

// The counts go up to the length of the stage's level list, not to the 25 stored flags. All 25
// flags are set for stage 0, whose list has 10 levels, so the count is 10; daily set 0 has 5
// levels and gives 5.
TEST_F(SaveFileTest, LevelCountsFollowTheLevelListsOfTheStages) {
    auto campaign = MakeCampaign(3, 10);
    campaign->stages[2] = nullptr;
    SaveData::SetCampaign(campaign);
    auto daily = MakeCampaign(2, 5);
    SaveData::GetHooks().dailyProgression = [&] { return daily.get(); };
    SaveData* p = StartSave();
    for (int l = 0; l < 25; ++l) {
        p->SetLevelComplete(0, l);
        p->SetLevelComplete(2, l);
        p->SetDailyLevelComplete(0, l, true);
        p->SetDailyLevelComplete(2, l, true);
    }
    EXPECT_EQ(p->CountLevelsCompleteInStage(0), 10);
    EXPECT_EQ(p->CountLevelsCompleteInStage(1), 0);
    EXPECT_EQ(p->CountLevelsCompleteInStage(2), 0); // no level list
    EXPECT_EQ(p->CountLevelsCompleteInDailyStage(0), 5);
    EXPECT_EQ(p->CountLevelsCompleteInDailyStage(2), 0); // today has two daily sets
    SaveData::GetHooks().dailyProgression = nullptr;
    // With no daily progression to ask, the count covers all 25 stored flags, so the same set that
    // gave 0 above now gives 25.
    EXPECT_EQ(p->CountLevelsCompleteInDailyStage(2), 25);
}

// Each case damages the reference file in one way and names the records that fall back to their
// defaults. The start must keep the rest, copy the damaged bytes to a .bad file, log the cause and
// write a whole file in its place, which a second start then reads without errors.
TEST_F(SaveFileTest, DamageCostsOnlyTheRecordsItIsInAndTheOriginalIsCopiedAside) {
    SaveData::SetCampaign(MakeCampaign(2));
    const std::string reference = ReferenceSave();
    const auto records = TaggedFile::Parse(reference).records;
    ASSERT_EQ(records.size(), 11u);
    // Overwrites bytes inside one record's data and leaves the file's length and the other records
    // as they were. `fromData` counts from the first data byte, after the record's header.
    auto at = [&](int record, size_t fromData, const std::string& bytes) {
        std::string damaged = reference;
        damaged.replace(records[size_t(record)].dataOffset + fromData, bytes.size(), bytes);
        return damaged;
    };
    // The muted flag stored as an int: a wrong type hash.
    const uint32_t intHash = TaggedFile::HashOf(TaggedFile::ElementType::Int32);
    // The four bytes just before the data hold the type hash, lowest byte first. Writing the Int32
    // hash there leaves the bool's data untouched but gives it the wrong type.
    std::string wrongHash = reference;
    for (int i = 0; i < 4; ++i)
        wrongHash[records[6].dataOffset - 4 + size_t(i)] = char((intHash >> (8 * i)) & 0xFF);
    // The palette record declares far more bytes than the file holds.
    std::string hugeLength = reference;
    // The length field follows the marker byte, the tag's length byte and the tag itself. The new
    // bytes read as 0x40000000, or 1073741824, with the lowest byte first. The string is built
    // with an explicit size because its first byte is zero.
    hugeLength.replace(records[7].offset + 1 + 1 + records[7].tag.size(), 4,
                       std::string("\x00\x00\x00\x40", 4));
    std::string noTerminator = reference;
    noTerminator[records[6].offset - 1] = 'x'; // the last byte of the clue record
    // The fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
    RandomGenerator random(7);
    std::string noise(300, '\0');
    for (char& c : noise) c = char(random.Range(0, 256));
    // Cuts exactly at the start of a record, so what is left consists of whole records. Such a
    // file parses cleanly up to its end, and the loss shows only in the number of records.
    auto cut = [&](int record) { return reference.substr(0, records[size_t(record)].offset); };
    // Builds the set of lost records from `first` up to the last, number 10: from(6) is 6, 7, 8, 9
    // and 10.
    auto from = [](int first) {
        std::set<int> lost;
        for (int r = first; r < 11; ++r) lost.insert(r);
        return lost;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::set<int> lost; // records that take their defaults
        const char* says;
    } cases[] = {
        {"cut inside the clue string", reference.substr(0, records[5].offset + 40), from(5),
         "runs past the end"},
        {"random bytes", noise, from(0), "expected the record marker 0x7E"},
        {"wrong type hash", wrongHash, {6}, "holds System.Int32, expected bool"},
        {"huge declared length", hugeLength, {7}, "record length 1073741824 of tag \"tavo_palette_id\""},
        {"the level grid's width changed",
         at(0, 8, std::string("\x18\0\0\0", 4)),
         {0},
         "a 2-D array of 2 x 24 bool needs 48 element bytes"},
        {"a terminator overwritten", noTerminator, {5}, "expected the terminator 0x7B"},
        // Every save writes all eleven records: fewer means the file was cut short.
        {"empty file", "", from(0), "lacks 11 of its 11 records"},
        {"cut after the stage flags", cut(2), from(2),
         "lacks 9 of its 11 records (\"tavo_daily_levelcomplete_\""},
        {"cut after the clues", cut(6), from(6), "lacks 5 of its 11 records"},
        {"cut before the last record", cut(10), from(10),
         "lacks 1 of its 11 records (\"tavo_daily_sets_complete\")"},
    };
    // Record numbers follow the order in the file, and a lost record must show its default. The
    // daily checks need two records each, the flags and the date in record 4.
    auto expectKept = [&](const SaveData* p, const std::set<int>& lost) {
        auto kept = [&](int record) { return lost.count(record) == 0; };
        EXPECT_EQ(p->IsLevelComplete(0, 24), kept(0));
        EXPECT_EQ(p->IsLevelComplete(1, 5), kept(0));
        EXPECT_EQ(p->IsStageComplete(0), kept(1));
        // Daily progress belongs to its date: without the date it is cleared as an earlier day's.
        EXPECT_EQ(p->IsDailyLevelComplete(1, 3), kept(2) && kept(4));
        EXPECT_EQ(p->IsDailyStageComplete(2), kept(3) && kept(4));
        EXPECT_EQ(p->GetTryteList(), kept(5) ? ReferenceClues() : "");
        EXPECT_EQ(p->IsMuted(), kept(6));
        EXPECT_EQ(p->GetPaletteID(), kept(7) ? 3 : 0);
        // The default here is true, so this check is turned round: losing record 8 makes the game
        // look like a first boot.
        EXPECT_EQ(p->IsFirstBoot(), !kept(8));
        EXPECT_EQ(p->TotalDailySetsComplete(), kept(10) ? 300 : 0);
        // Even when the level grid is lost, the row count is 2, because the campaign sets the
        // size.
        EXPECT_EQ(p->StoredStageCount(), 2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        // The cases share one folder, so a copy left by the case before has to go, or it could
        // hide a missing one.
        std::filesystem::remove(SavePath() + ".bad");
        WriteBytes(SavePath(), c.bytes);
        Log::Capture capture;
        SaveData* p = StartSave();
        EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes);
        EXPECT_GE(capture.Count(LogLevel::Error, c.says), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error, "save file " + SavePath() + " is damaged"), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "kept a copy of the damaged file " + SavePath()), 1);
        // Even the empty file counts as an existing save; a damaged save is not treated as a first
        // run.
        EXPECT_TRUE(p->HadExistingLocalSave());
        expectKept(p, c.lost);
        // A whole file holding what was kept replaces it, and reads back without complaint.
        const auto rewritten = TaggedFile::Parse(ReadBytes(SavePath()));
        EXPECT_TRUE(rewritten.Ok()) << rewritten.Describe();
        EXPECT_EQ(rewritten.records.size(), 11u);
        NewScene();
        Log::Capture again;
        p = StartSave();
        EXPECT_EQ(again.Count(LogLevel::Error, ""), 0);
        // The second start must give the same result as the first: the defaults of the lost
        // records were saved along with what was kept.
        expectKept(p, c.lost);
    }
}

TEST_F(SaveFileTest, BytesOfADamagedFileReachTheLogOnlyEscaped) {
    // A tag holding a terminal control sequence, in a record cut short and in one of an unknown kind.
    const std::string tag = "\x1b]0;owned\x07";
    // One small record is damaged in two ways: its last three bytes are cut off, or its type byte
    // is replaced. The type byte comes after the marker, the tag's length byte, the tag and the
    // four-byte length.
    const std::string record = TaggedFile::EncodeRecord(tag, TaggedFile::Value(int32_t(5)));
    std::string encrypted = record;
    encrypted[1 + 1 + tag.size() + 4] = char(TaggedFile::kEncryptedFirst);
    for (const std::string& bytes : {record.substr(0, record.size() - 3), encrypted}) {
        NewScene();
        WriteBytes(SavePath(), bytes);
        Log::Capture capture;
        StartSave();
        EXPECT_TRUE(capture.Contains("tag \"\\x1B]0;owned\\x07\""));
        // Each captured message is searched, not just the one matched above, since a raw ESC or
        // BEL would be acted on by a terminal showing the log.
        for (const Log::Entry& e : capture.Entries())
            EXPECT_EQ(e.message.find_first_of("\x1b\x07"), std::string::npos) << Log::Escaped(e.message, 400);
    }
}

TEST_F(SaveFileTest, AnOddByteInTheLevelFlagsReadsAsTrueAndKeepsEveryOtherFlag) {
    SaveData::SetCampaign(MakeCampaign(26));
    SaveData* p = StartSave();
    // 13 sets done: 325 levels.
    for (int s = 0; s < 13; ++s) {
        for (int l = 0; l < 25; ++l) p->SetLevelComplete(s, l);
        p->SetStageComplete(s);
    }
    ASSERT_TRUE(p->Save());
    std::string bytes = ReadBytes(SavePath());
    const auto records = TaggedFile::Parse(bytes).records;
    // Grid data: rank, rows, cols, then the flags row by row. Level [20, 7] was never played.
    const size_t flag = records[0].dataOffset + 12 + 20 * 25 + 7;
    // This guards the arithmetic above: the byte must be a flag that is still 0, or the total
    // below would not go up by one.
    ASSERT_EQ(bytes[flag], 0);
    bytes[flag] = char(0x02);
    bytes[records[0].dataOffset + 12 + 3] = char(0xFF); // a complete level, odd byte too
    WriteBytes(SavePath(), bytes);

    NewScene();
    Log::Capture capture;
    p = StartSave();
    int complete = 0;
    for (int s = 0; s < 26; ++s) complete += p->CountLevelsCompleteInStage(s);
    // The 325 levels played and the odd byte at [20, 7] make 326. Level [0, 3] was already
    // complete, so its 0xFF adds nothing.
    EXPECT_EQ(complete, 326);
    EXPECT_TRUE(p->IsLevelComplete(20, 7));
    EXPECT_TRUE(p->IsLevelComplete(0, 3));
    EXPECT_TRUE(p->IsStageComplete(12));
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "tag \"tavo_levelcomplete_\" at offset 0: element [20, 7] holds "
                            "0x02, not 0 or 1; read as true"),
              1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "element [0, 3] holds 0xFF"), 1);
    // The original is kept; the file written in its place holds plain flags.
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), bytes);
    TaggedFileReader r(SavePath());
    Array2D<bool> levels;
    Log::Capture reread;
    ASSERT_TRUE(r.Read(SaveData::kKeyLevelComplete, levels));
    EXPECT_TRUE(levels.At(20, 7));
    // Reading the new file gives no warning, so the odd bytes were written back as plain 1s and
    // the complaint does not return at each start.
    EXPECT_EQ(reread.Count(LogLevel::Warning, ""), 0);
}

// The failing spell covers one direct Save and about five retries, and must produce a single error
// line. One more line, not an error, marks the recovery. The data stays dirty in between, which is
// what keeps the retries going.
TEST_F(SaveFileTest, AWriteThatKeepsFailingIsLoggedOnceAndOnceMoreWhenItWorksAgain) {
    SaveData* p = StartSave();
    const std::string before = ReadBytes(SavePath());
    p->SetPaletteID(8);
    Log::Capture capture;
    {
        DiskFull full;
        EXPECT_FALSE(p->Save());
        Frames(40); // 5 s of retries, one a second
        EXPECT_EQ(p->GetSaveTrouble(), SaveData::SaveTrouble::WriteFailing);
    }
    // The old file is still complete after the failed writes, so a write that stops short does not
    // touch the last good save.
    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 1);
    EXPECT_EQ(
        capture.Count(LogLevel::Error, "save data not written: could not write " + SavePath() + " (write)"),
        1);
    EXPECT_TRUE(capture.Contains("trying again every second"));
    EXPECT_TRUE(p->IsDirty());
    // Eight frames are one second, enough for the next retry to come round now that the limit is
    // lifted.
    Frames(8);
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ(capture.Count("save data written again"), 1);
    EXPECT_EQ(p->GetSaveTrouble(), SaveData::SaveTrouble::None);
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 1);
    TaggedFileReader r(SavePath());
    int32_t palette = 0;
    EXPECT_TRUE(r.Read(SaveData::kKeyPalette, palette));
    EXPECT_EQ(palette, 8);
    // No temporary file of the failed writes is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveFileTest, ADamagedClueStringThatCannotBeCopiedAsideIsNeverWrittenOver) {
    // This string has 998 characters, one fewer than ReferenceClues, and holds three trytes, one
    // of them at its last position.
    std::string clues(998, '0');
    for (int i : {3, 500, 997}) clues[size_t(i)] = '1';
    StartSave()->SetTryteList(clues);
    ASSERT_TRUE(SaveData::Instance()->Save());
    const std::string before = ReadBytes(SavePath());
    NewScene();
    SaveData* p = nullptr;
    TryteManager* t = nullptr;
    Log::Capture capture;
    {
        // Full while the game starts: there is no room for the copy.
        DiskFull full;
        // Both components start while the disk is full, so neither the save data nor the tryte
        // counter can make the copy. Outside this block there would be room, and the damaged file
        // could be put aside and replaced.
        p = StartSave();
        t = StartTrytes();
    }
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not keep " + SavePath() + " aside"), 1);
    EXPECT_EQ(t->GetTryteCount(), 3) << "play goes on with what was read";
    EXPECT_TRUE(p->SaveUnreadable());
    t->AddTryte(1);
    // Forty frames are 5 s, well past the delay for the tryte just added, and Shutdown is a second
    // way to a write. Neither may touch the file, although writing works again by now.
    Frames(40);
    app->Shutdown();
    EXPECT_TRUE(ReadBytes(SavePath()) == before) << "the damaged file was written over";
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
}

// A path that exists but is not a readable file is a different case from damage: no .bad copy is
// made, the game runs on defaults, and saving is off for the whole run so that the object at the
// path survives.
TEST_F(SaveFileTest, SomethingThatCannotBeReadIsLeftAloneAndNothingIsWrittenOverIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::filesystem::file_type type;
    } cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         std::filesystem::file_type::directory},
        // Opening a pipe for reading would wait for a writer for ever.
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        // This comes after NewScene because ending a running game can itself write the save.
        // remove_all also clears the folder or pipe left by the case before.
        std::filesystem::remove_all(SavePath());
        c.make(SavePath());
        Log::Capture capture;
        SaveData* p = StartSave();
        EXPECT_EQ(capture.Count(LogLevel::Error, "save file " + SavePath() + ": could not read"), 1);
        EXPECT_TRUE(capture.Contains("it is left untouched and read again at the next start"));
        EXPECT_TRUE(p->SaveUnreadable());
        EXPECT_TRUE(p->IsFirstBoot()); // defaults
        p->SetPaletteID(4);
        p->SetLevelComplete(0, 0);
        Frames(40);
        app->Shutdown();
        // Comparing the type shows that the object was not replaced: a save moved into place would
        // have turned it into a regular file.
        EXPECT_EQ(std::filesystem::status(SavePath()).type(), c.type);
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
        // There are 5 s of frames and a shutdown with unsaved changes, yet the skipped save is
        // reported just once.
        EXPECT_EQ(capture.Count("save skipped"), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error, ""), 2);
    }
    std::filesystem::remove_all(SavePath());
}

// The folder must be set before StartSave, whose immediate first write then fails because the save
// data does not create the folder itself. The data stays dirty, so once the folder exists a retry
// within eight frames, or one second, writes the file.
TEST_F(SaveFileTest, AMissingDataFolderIsLoggedAndWrittenOnceItExists) {
    Storage::SetDataDir(dir + "/later");
    Log::Capture capture;
    SaveData* p = StartSave();
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not write " + dir + "/later/tavo.sav"), 1);
    EXPECT_TRUE(p->IsDirty());
    EXPECT_TRUE(p->IsFirstBoot());
    std::filesystem::create_directory(dir + "/later");
    Frames(8);
    EXPECT_TRUE(std::filesystem::exists(dir + "/later/tavo.sav"));
    EXPECT_FALSE(p->IsDirty());
}
