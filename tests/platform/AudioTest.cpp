// Audio: recorded plays, voices and their pan and fades, category fades, pan from position, master, mute,
// mixer.
#include "engine/Audio.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks the audio interface twice: on a headless recorder, where plays, pans and fades can be
// read back exactly, and on the real mixer as far as the machine has a sound device. Time moves
// only when a test steps the application, so lengths and fades are checked just before and just
// after they are due. The recorder here is the fixture's own, apart from the global one, and its
// list of plays holds just what the test asked for.
struct AudioTest : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    HeadlessAudio audio;
    void Seconds(float s) {
        // Sixty steps make a second. Rounding keeps a product that falls just below a whole number
        // from losing a frame.
        for (int i = 0; i < int(std::lround(s * 60)); ++i) app.Step();
    }
};
} // namespace

TEST_F(AudioTest, RecordsPlaysAndListsWhatIsStillSounding) {
    audio.SetClipLength("glamour", 2);
    AudioVoice c3 = audio.Play("C3", 2.0f, -3.0f, "_scale");
    AudioVoice glamour = audio.Play("glamour", 0.5f, 0.25f, "_scale");
    audio.Play("_menu_amb", 1, 0, "ambience", true);
    EXPECT_NE(c3, 0);
    EXPECT_NE(c3, glamour);
    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_EQ(audio.Plays()[0].volume, 1.0f); // clamped
    EXPECT_EQ(audio.Plays()[0].pan, -1.0f);
    EXPECT_EQ(audio.Playing("_scale"), (std::vector<std::string>{"C3", "glamour"}));
    EXPECT_EQ(audio.PlayingVoices("_scale"), (std::vector<AudioVoice>{c3, glamour}));
    Seconds(1.5f);
    EXPECT_EQ(audio.Playing("_scale"), std::vector<std::string>{"glamour"});
    EXPECT_FALSE(audio.IsPlaying(c3));
    Seconds(1);
    EXPECT_TRUE(audio.Playing("_scale").empty());
    EXPECT_EQ(audio.Playing("ambience"), std::vector<std::string>{"_menu_amb"});
    audio.StopCategory("ambience");
    EXPECT_TRUE(audio.Playing("ambience").empty());
    EXPECT_EQ(audio.CountPlays("C3"), 1);
}

TEST_F(AudioTest, VoicesTakeAPanAfterStartingAndFadeOutOneByOne) {
    AudioVoice a = audio.Play("C3", 1, 0, "_scale", true);
    AudioVoice b = audio.Play("D3", 1, 0, "_scale", true);
    audio.SetPan(a, 0.6f);
    audio.SetPan(b, -7);
    EXPECT_FLOAT_EQ(audio.PanOf(a), 0.6f);
    EXPECT_FLOAT_EQ(audio.PanOf(b), -1.0f);
    audio.SetPan(12345, 0.5f); // unknown voices are ignored

    // Both voices loop, so only the fade can end them. The checks at 3.4 and 3.6 s lie on either
    // side of its 3.5 s.
    for (AudioVoice v : audio.PlayingVoices("_scale")) audio.FadeOut(v, 3.5f);
    Seconds(3.4f);
    EXPECT_EQ(audio.PlayingVoices("_scale").size(), 2u);
    Seconds(0.2f);
    EXPECT_TRUE(audio.PlayingVoices("_scale").empty());

    AudioVoice c = audio.Play("E3", 1, 0, "_scale", true);
    // A fade of zero length stops the voice at once, without a frame in between.
    audio.FadeOut(c, 0);
    EXPECT_FALSE(audio.IsPlaying(c));
}

TEST_F(AudioTest, CategoryFadesMoveOverRealTime) {
    EXPECT_EQ(audio.CategoryVolume("ambience"), 1.0f);
    audio.FadeCategory("ambience", 0, 1);
    Seconds(0.5f);
    EXPECT_NEAR(audio.CategoryVolume("ambience"), 0.5f, 0.02f);
    EXPECT_NEAR(audio.EffectiveVolume("ambience", 0.5f), 0.25f, 0.02f);
    EXPECT_EQ(audio.CategoryVolume("_scale"), 1.0f);
    Seconds(1);
    EXPECT_EQ(audio.CategoryVolume("ambience"), 0.0f);
    audio.FadeCategory("ambience", 0.8f, 0); // at once
    EXPECT_FLOAT_EQ(audio.CategoryVolume("ambience"), 0.8f);

    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume("ambience", 1), 0.4f);
    audio.SetMuted(true);
    EXPECT_EQ(audio.EffectiveVolume("ambience", 1), 0.0f);
}

TEST_F(AudioTest, PlayAtPansAcrossTheCameraView) {
    audio.PlayAt("C4", {3, 0, 0}); // no camera: centred
    GameObject* go = scene.CreateObject("Main Camera");
    go->transform.localPosition = {1, 0, -10};
    go->AddComponent<Camera>();
    float halfWidth = 5 * Camera::Main()->Aspect();
    audio.PlayAt("D4", {1, 0, 0});
    audio.PlayAt("E4", {1 + halfWidth / 2, 0, 0}, 0.3f, "_scale");
    audio.PlayAt("F4", {-100, 0, 0});
    ASSERT_EQ(audio.Plays().size(), 4u);
    EXPECT_EQ(audio.Plays()[0].pan, 0.0f);
    EXPECT_NEAR(audio.Plays()[1].pan, 0.0f, 1e-5f);
    EXPECT_NEAR(audio.Plays()[2].pan, 0.5f, 1e-5f);
    EXPECT_EQ(audio.Plays()[2].category, "_scale");
    EXPECT_EQ(audio.Plays()[3].pan, -1.0f);
}

TEST_F(AudioTest, InstalledAudioReplacesTheRecorderUntilRemoved) {
    Audio::Install(&audio);
    EXPECT_EQ(&Audio::Get(), &audio);
    // The recorder belongs to the fixture, so it has to be uninstalled before the fixture is
    // destroyed.
    Audio::Install(nullptr);
    EXPECT_EQ(&Audio::Get(), &Audio::Headless());
}

TEST_F(AudioTest, MixerLogsAMissingClipOnceAndPlaysNothing) {
    Log::SetEcho(false);
    Log::Capture capture;
    SdlAudio mixer({::testing::TempDir() + "/no-such-audio"});
    EXPECT_EQ(mixer.Play("C3"), 0);
    EXPECT_EQ(mixer.Play("C3"), 0);
    EXPECT_TRUE(mixer.Playing("").empty());
    mixer.FadeCategory("_scale", 0, 1);
    mixer.Update();
    if (mixer.Ok()) {
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Sound \"C3\" not found"), 1);
    }
    Log::SetEcho(true);
}

TEST_F(AudioTest, MixerPlaysTheSynthesisedClipsByCategory) {
    SdlAudio mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no audio device";
    AudioVoice note = mixer.Play("C4", 0.5f, -0.5f, "_scale");
    EXPECT_NE(note, 0);
    EXPECT_NE(mixer.Play("_menu_amb", 1, 0, "ambience", true), 0);
    EXPECT_NE(mixer.Play("C3_low", 1, 0, "_scale"), 0);
    EXPECT_NE(mixer.Play("glamour"), 0);
    EXPECT_EQ(mixer.Playing("_scale"), (std::vector<std::string>{"C4", "C3_low"}));
    EXPECT_EQ(mixer.Playing("ambience"), std::vector<std::string>{"_menu_amb"});
    mixer.StopCategory("ambience");
    EXPECT_TRUE(mixer.Playing("ambience").empty());
    mixer.Stop(note);
    EXPECT_EQ(mixer.Playing("_scale"), std::vector<std::string>{"C3_low"});
    mixer.Update();
}

TEST_F(AudioTest, MixerLetsTheDeviceGoAfterASilenceAndOpensItForTheNextClipHeard) {
    SdlAudio mixer(SdlAudio::DefaultFolders(), 0.05);
    if (!mixer.Ok()) GTEST_SKIP() << "no audio device";
    const AudioVoice note = mixer.Play("C4");
    ASSERT_NE(note, 0);
    EXPECT_TRUE(mixer.DeviceOpen());
    // The loop is woken when the clip has ended and the silence after it has lasted.
    EXPECT_GT(mixer.SecondsUntilDue(), 0.3);
    EXPECT_LT(mixer.SecondsUntilDue(), 3.0);
    mixer.Stop(note);
    mixer.Update();
    EXPECT_TRUE(mixer.DeviceOpen());
    EXPECT_LE(mixer.SecondsUntilDue(), 0.05);
    SDL_Delay(80);
    mixer.Update();
    EXPECT_FALSE(mixer.DeviceOpen());
    EXPECT_TRUE(std::isinf(mixer.SecondsUntilDue())) << "nothing left to wake for";

    EXPECT_NE(mixer.Play("C4", 1, 0, "_scale"), 0);
    EXPECT_TRUE(mixer.DeviceOpen());
    EXPECT_EQ(mixer.Playing("_scale"), std::vector<std::string>{"C4"});
    mixer.StopCategory("_scale");
    mixer.Update();
    SDL_Delay(80);
    mixer.Update();
    ASSERT_FALSE(mixer.DeviceOpen());
    mixer.SetMuted(true);
    EXPECT_EQ(mixer.Play("C4"), 0) << "a clip nobody hears";
    EXPECT_FALSE(mixer.DeviceOpen());
}
