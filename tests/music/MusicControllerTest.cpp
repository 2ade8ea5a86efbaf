// The music controller in a scene: audio loading, a note per accepted touch, the flourish, the ambience.
#include "music/MusicController.h"
#include "core/ScreenStack.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "flow/GameFixture.h"
#include "flow/GameWiring.h"
#include "flow/Screens.h"
#include "music/MusicSetup.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using PlayPhase = StateGame::PlayPhase;

constexpr const char* kNotes[] = {"C3", "D3", "E3", "F3", "G3", "A3", "B3",
                                  "C4", "D4", "E4", "F4", "G4", "A4", "B4"};

// Puts the recorder and the music's class-level state back to how a fresh run starts.
void ResetAudio() {
    Audio::Install(nullptr);
    HeadlessAudio& audio = Audio::Headless();
    for (const char* category : {CMajorModes::kScaleCategory, MusicController::kAmbCategory, ""})
        audio.StopCategory(category);
    audio.SetClipLength("_menu_amb", HeadlessAudio::kDefaultClipLength);
    for (const char* note : kNotes) audio.SetClipLength(note, HeadlessAudio::kDefaultClipLength);
    audio.Clear();
    audio.SetMasterVolume(1);
    MusicController::hasLoadedAudio = false;
    MusicController::loadingBarFadedOut = {};
}
void ResetHooks() {
    ResetAudio();
    TryteManager::playNote = {};
    MusicController::levelLoaded = {};
    SaveData::GetHooks().hasLoadedAudio = {};
}

int CountCategory(const std::string& category) {
    int n = 0;
    for (const PlayedClip& p : Audio::Headless().Plays()) n += p.category == category;
    return n;
}

// A sound device that cannot play anything.
class NoDevice : public IAudio {
protected:
    // Refusing every start leaves no clip for the device to sound, which lets a test see whether
    // the controller's note walk depends on sound.
    bool StartClip(Voice&) override { return false; }
    void StopClip(const Voice&) override {}
    bool ClipSounding(const Voice&) const override { return false; }
};

// The touch harness's board and path engine, a game-state manager, and the music installed on them.
struct MusicScene : ::testing::Test {
    Log::Capture log;
    std::unique_ptr<TouchHarness> h;
    ScreenStack* gsm = nullptr;
    MusicController* music = nullptr;

    void SetUp() override {
        Log::SetEcho(false);
        ResetHooks();
        Random::InitState(11);
        h = std::make_unique<TouchHarness>();
        gsm = h->scene.CreateObject("ScreenStack")->AddComponent<ScreenStack>();
        // The screens the music follows; the menu, registered first, is where the stack opens.
        gsm->Register(Screen::kMenu);
        gsm->Register(Screen::kGame);
        InstallMusic(h->scene);
        GameWiring::InstallMusicHooks();
        music = MusicController::Instance();
    }
    void TearDown() override {
        h.reset();
        ResetHooks();
        Log::SetEcho(true);
    }
    // Seconds of frames at the harness's fixed step.
    void Seconds(float s) { h->Frames(int(s * 60.0f + 0.5f)); }
    std::vector<float> AmbienceTimes() const {
        std::vector<float> out;
        for (const PlayedClip& p : Audio::Headless().Plays())
            if (p.clip == "_menu_amb") out.push_back(p.time);
        return out;
    }
};

TEST_F(MusicScene, AudioLoadsAtTheEndOfTheFirstFrameOrWhenTheLoadingScreenLetsIt) {
    int raised = 0;
    music->eventLoadedAudio.Add([&] { ++raised; });
    EXPECT_FALSE(MusicController::hasLoadedAudio);
    h->Frames(1);
    EXPECT_TRUE(MusicController::hasLoadedAudio);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(music->audioController, &Audio::Get());
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading Audio 0.02"), 1);
    h->Frames(3);
    EXPECT_EQ(raised, 1) << "loaded once";

    // With a loading screen the audio waits for its bar, or for 20 seconds at most.
    struct Case {
        const char* name;
        int fadeFrame; // the frame the bar fades out in, -1 never
        int expectedFrame;
    } cases[] = {{"bar fades out", 30, 30}, {"bar never fades", -1, 20 * 60}};
    for (const Case& c : cases) {
        h.reset();
        ResetAudio();
        h = std::make_unique<TouchHarness>();
        InstallMusic(h->scene);
        GameWiring::InstallMusicHooks();
        int frame = 0;
        MusicController::loadingBarFadedOut = [&] { return c.fadeFrame >= 0 && frame >= c.fadeFrame; };
        while (!MusicController::hasLoadedAudio && frame < 30 * 60) {
            ++frame;
            h->Frames(1);
        }
        EXPECT_NEAR(frame, c.expectedFrame, 2) << c.name;
    }
}

TEST_F(MusicScene, EveryAcceptedTouchPlaysOneNoteAndARefusedOneNone) {
    h->Frames(1);
    h->Load({"A a A", "b . .", "B b B"});
    h->ClearEvents();
    Audio::Headless().Clear();

    struct Step {
        const char* name;
        IntVector2 cell;
        bool press;
        int notes; // notes played so far
    } steps[] = {{"press on an ending", {0, 0}, true, 1},
                 {"onto its own kind", {1, 0}, false, 2},
                 {"onto the other kind", {0, 1}, false, 2},
                 {"onto an empty cell", {1, 1}, false, 2},
                 {"onto the other ending", {2, 0}, false, 3}};
    for (const Step& s : steps) {
        if (s.press)
            h->Press(s.cell);
        else
            h->DragTo(s.cell);
        EXPECT_EQ(CountCategory(CMajorModes::kScaleCategory), s.notes) << s.name;
        EXPECT_EQ(h->CountEvents("CellTouched"), s.notes) << s.name;
    }
    EXPECT_GT(h->CountEvents("Refused"), 0) << "the harness must have seen a refusal";
    h->Release();
    EXPECT_EQ(CountCategory(CMajorModes::kScaleCategory), 3);
    // No level was loaded by level play: the walk is still the Dorian one it starts in.
    EXPECT_EQ(Audio::Headless().Plays()[0].clip, "D3");

    TryteManager::playNote(1);
    ASSERT_EQ(CountCategory(CMajorModes::kScaleCategory), 4);
    const std::string& award = Audio::Headless().Plays().back().clip;
    EXPECT_EQ(award.substr(award.size() - 4), "_low") << "awards play the low-pass notes";
}

TEST_F(MusicScene, AStateTakenBackPlaysOneSoftNotePerCellItChangesAFewAtMost) {
    h->Frames(1);
    h->Load({"A a a a a a a a a A"});
    const PathState start = h->manager->Engine().State();
    h->DrawPath({{0, 0}, {1, 0}, {2, 0}});
    const PathState three = h->manager->Engine().State();
    h->DrawPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
    struct Case {
        const char* name;
        const PathState& to;
        int notes;
    } cases[] = {{"the whole path back to three cells: seven changed, a few played", three,
                  MusicController::kMaxSoftNotes},
                 {"three cells back to none", start, 3},
                 {"nothing changes", start, 0}};
    for (const Case& c : cases) {
        Audio::Headless().Clear();
        h->manager->Restore(c.to);
        Seconds(1);
        EXPECT_EQ(CountCategory(CMajorModes::kScaleCategory), c.notes) << c.name;
        for (const PlayedClip& p : Audio::Headless().Plays())
            if (p.category == CMajorModes::kScaleCategory) {
                EXPECT_FLOAT_EQ(p.volume, MusicController::kSoftVolume) << c.name << ": softer than a touch";
            }
    }
}

TEST_F(MusicScene, TheAmbienceRecursInTheMenuFadesWhenLevelPlayStartsAndResumesTenSecondsAfter) {
    Audio::Headless().SetClipLength("_menu_amb", 8);
    Seconds(0.9f);
    EXPECT_TRUE(AmbienceTimes().empty());
    Seconds(0.2f);
    ASSERT_EQ(AmbienceTimes().size(), 1u) << "the first ambient sound comes after one second";
    EXPECT_NEAR(AmbienceTimes()[0], 1.0f, 0.05f);
    Seconds(20);
    const std::vector<float> menu = AmbienceTimes();
    ASSERT_GE(menu.size(), 3u);
    for (size_t i = 1; i < menu.size(); ++i) {
        EXPECT_GE(menu[i] - menu[i - 1], MusicController::kAmbMinTime - 0.02f);
        EXPECT_LE(menu[i] - menu[i - 1], MusicController::kAmbMinTime + MusicController::kAmbTimeVar + 0.02f);
    }

    // A level on top of the menu, just after an ambient sound began: the menu's unfocused update goes
    // on, the ambience stops, and the ambient sound still ringing fades out.
    for (int i = 0; i < 700 && AmbienceTimes().size() == menu.size(); ++i) h->Frames(1);
    const size_t played = AmbienceTimes().size();
    ASSERT_EQ(played, menu.size() + 1);
    const std::vector<AudioVoice> ringing = Audio::Get().PlayingVoices(MusicController::kAmbCategory);
    ASSERT_FALSE(ringing.empty());
    const AudioVoice newest = ringing.back();
    gsm->PushState(Screen::kGame);
    h->Frames(1);
    ASSERT_TRUE(music->InGame());
    Seconds(MusicController::kAmbFadeTime - 0.1f);
    EXPECT_TRUE(Audio::Get().IsPlaying(newest)) << "a fade, not a cut";
    Seconds(0.2f);
    EXPECT_TRUE(Audio::Get().PlayingVoices(MusicController::kAmbCategory).empty());
    Seconds(15);
    EXPECT_EQ(AmbienceTimes().size(), played) << "no ambient sound while a level is on screen";
    EXPECT_FALSE(log.Contains("Temp Instance")) << "no level play is made up for the music";

    gsm->PopState();
    h->Frames(1);
    EXPECT_FALSE(music->InGame());
    Seconds(9.9f);
    EXPECT_EQ(AmbienceTimes().size(), played);
    Seconds(0.2f);
    EXPECT_EQ(AmbienceTimes().size(), played + 1) << "the ambience resumes ten seconds later";
    EXPECT_EQ(CountCategory(CMajorModes::kScaleCategory), 0);
}

TEST_F(MusicScene, WithoutASoundDeviceOrLoadedAudioNothingPlaysAndNothingBreaks) {
    NoDevice device;
    struct Case {
        const char* name;
        IAudio* audio;
        bool loaded;
    } cases[] = {{"no device", &device, true}, {"audio not loaded", nullptr, false}};
    for (const Case& c : cases) {
        h->Frames(1);
        Audio::Install(c.audio);
        MusicController::hasLoadedAudio = c.loaded;
        Audio::Headless().Clear();
        music->OnLevelLoaded();
        ASSERT_EQ(music->Modes().LastNotePlayed(), nullptr);

        h->Load({"A a A"});
        h->DrawPath({{0, 0}, {1, 0}, {2, 0}});
        TryteManager::playNote(1);
        music->OnLevelComplete();
        Seconds(12);
        gsm->PushState(Screen::kGame);
        h->Frames(1);
        gsm->PopState();
        Seconds(11);

        EXPECT_TRUE(Audio::Headless().Plays().empty()) << c.name;
        EXPECT_NE(music->Modes().LastNotePlayed(), nullptr) << c.name << ": the walk goes on in silence";
        Audio::Install(nullptr);
    }
}

// The whole game as the scene builder makes it; installing the music again must change nothing.
struct MusicInGame : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        ResetHooks();
    }
    void TearDown() override {
        GameFixture::TearDown();
        ResetHooks();
    }
    static std::vector<std::string> Notes() {
        std::vector<std::string> out;
        for (const PlayedClip& p : Audio::Headless().Plays())
            if (p.category == CMajorModes::kScaleCategory) out.push_back(p.clip);
        return out;
    }
};

TEST_F(MusicInGame, LevelsAlternateModesAndTheEndOfALevelPlaysTheFlourishAndFadesTheNotes) {
    const std::function<VoidDelegate*()> levelPlayEvent = [] {
        return &StateGame::Instance()->eventLevelLoaded;
    };
    struct Case {
        const char* name;
        std::function<VoidDelegate*()> levelLoaded;
    } cases[] = {{"level play's level-loaded event", levelPlayEvent}, {"the InitLevel stage's entry", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.reset();
        ResetHooks();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MusicController::levelLoaded = c.levelLoaded;
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(1, 3));
        o.level = "A:1";
        Build(o, [&] { InstallMusic(h->scene); });
        // Notes long enough to be still sounding when the level ends.
        for (const char* note : kNotes) Audio::Headless().SetClipLength(note, 100);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
        ASSERT_TRUE(MusicController::hasLoadedAudio);

        EXPECT_EQ(Audio::Headless().CountPlays("glamour"), 0);
        DrawSolution();
        ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 5));
        ASSERT_EQ(Notes().size(), 3u);
        EXPECT_EQ(Notes()[0], "C3") << "the first level walks the Ionian mode";
        EXPECT_EQ(Audio::Headless().CountPlays("glamour"), 1);
        EXPECT_EQ(Audio::Headless().Plays().back().clip, "glamour");
        EXPECT_EQ(Audio::Get().PlayingVoices(CMajorModes::kScaleCategory).size(), 3u)
            << "the notes fade, not cut";
        ASSERT_TRUE(
            RunUntil([] { return Audio::Get().PlayingVoices(CMajorModes::kScaleCategory).empty(); }, 300));
        EXPECT_NEAR(Time::RealtimeSinceStartup() - Audio::Headless().Plays().back().time, 3.5f, 0.6f);

        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << "the next level";
        const size_t before = Notes().size();
        DrawSolution();
        ASSERT_EQ(Notes().size(), before + 3);
        // The second level walks the Dorian mode: D3, or A3 when D3 was the note before last.
        const std::string opening = Notes()[before];
        EXPECT_TRUE(opening == "D3" || opening == "A3") << opening;
        ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 5));
        EXPECT_EQ(Audio::Headless().CountPlays("glamour"), 2);
        EXPECT_EQ(Audio::Headless().CountPlays("_menu_amb"), 0) << "no ambience during level play";
    }
}

TEST_F(MusicInGame, TheStoredMuteIsAppliedOnceTheAudioHasLoaded) {
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(1, 1));
    Build(o, [&] {
        InstallMusic(h->scene);
        GameWiring::InstallMusicHooks();
        GetPrefs()->SetMuted(true);
    });
    EXPECT_EQ(Audio::Get().MasterVolume(), 1) << "the audio is not ready yet";
    h->Frames(1);
    ASSERT_TRUE(MusicController::hasLoadedAudio);
    EXPECT_EQ(Audio::Get().MasterVolume(), 0);
}
} // namespace
