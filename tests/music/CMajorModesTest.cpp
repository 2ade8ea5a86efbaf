// The modal walk: the notes a seed gives, the tonic at each level's start, the redraw of a repeated note.
#include "music/CMajorModes.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "music/MusicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
using Strings = std::vector<std::string>;

struct CMajorModesTest : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        Audio::Install(nullptr);
        Audio::Headless().StopCategory(CMajorModes::kScaleCategory);
        Audio::Headless().Clear();
        MusicController::hasLoadedAudio = true;
    }
    void TearDown() override { MusicController::hasLoadedAudio = false; }

    static Strings Played() {
        Strings out;
        for (const PlayedClip& p : Audio::Headless().Plays()) out.push_back(p.clip);
        return out;
    }
    // Plays n notes and returns their names (from the walk, so silent notes count too).
    static Strings Walk(CMajorModes& m, int n) {
        Strings out;
        for (int i = 0; i < n; ++i) {
            m.PlayNote(false);
            out.push_back(m.LastNotePlayed()->Name());
        }
        return out;
    }
};

TEST_F(CMajorModesTest, ASeedGivesTheSameWalkThroughBothModes) {
    Random::InitState(2024);
    CMajorModes m;
    m.SetMode(m.ionian);
    Strings notes = Walk(m, 8);
    m.SetMode(m.dorian);
    Strings dorian = Walk(m, 6);
    notes.insert(notes.end(), dorian.begin(), dorian.end());
    // Ionian from C3; at "C3 E3 F3" row 3 offers only E3, the note before last, so E3 leaves row 3 for
    // good and G3 follows; Dorian opens on D3.
    EXPECT_EQ(notes,
              (Strings{"C3", "E3", "F3", "G3", "C3", "F3", "G3", "A3", "D3", "F3", "B3", "D3", "A3", "F3"}));
    EXPECT_EQ(m.ionian.Logic()[3], (std::vector<int>{5}));
    EXPECT_EQ(Played(), notes);

    IAudio& audio = Audio::Get();
    std::set<float> pans;
    for (AudioVoice v : audio.PlayingVoices(CMajorModes::kScaleCategory)) {
        const float pan = Audio::Headless().PanOf(v);
        EXPECT_GE(pan, -CMajorModes::kPanRange);
        EXPECT_LE(pan, CMajorModes::kPanRange);
        pans.insert(pan);
    }
    EXPECT_EQ(audio.PlayingVoices(CMajorModes::kScaleCategory).size(), notes.size());
    EXPECT_GT(pans.size(), 1u) << "each note gets its own pan";
}

TEST_F(CMajorModesTest, EachLevelOpensOnItsTonicUnlessThatRepeatsTheNoteBeforeLast) {
    const Strings ionianAfterC3 = {"D3", "E3", "F3", "G3", "A3"};
    std::set<std::string> seenAfterC3;
    int dorianDetours = 0;
    for (int seed = 0; seed < 300; ++seed) {
        Audio::Headless().StopCategory(CMajorModes::kScaleCategory);
        Random::InitState(seed);
        CMajorModes m;
        m.SetMode(m.ionian);
        const Strings first = Walk(m, 2 + seed % 7);
        ASSERT_EQ(first[0], "C3") << seed;
        EXPECT_NE(std::find(ionianAfterC3.begin(), ionianAfterC3.end(), first[1]), ionianAfterC3.end())
            << "seed " << seed << ": after C3 the Ionian walk takes degrees 2 to 6, got " << first[1];
        seenAfterC3.insert(first[1]);

        const std::string beforeLast = first[first.size() - 2];
        m.SetMode(m.dorian);
        EXPECT_EQ(m.NextToLastNotePlayed()->Name(), beforeLast) << "a new mode keeps the note before last";
        const std::string opening = Walk(m, 1)[0];
        if (beforeLast == "D3") {
            // Degree 1 leaves Dorian row 8 for good and its other entry, degree 5, is taken.
            EXPECT_EQ(opening, "A3") << seed;
            EXPECT_EQ(m.dorian.Logic()[MusicMode::kOutsideRow], (std::vector<int>{5}));
            ++dorianDetours;
        } else {
            EXPECT_EQ(opening, "D3") << seed;
        }
    }
    EXPECT_EQ(seenAfterC3.size(), ionianAfterC3.size()) << "every degree from 2 to 6 can follow C3";
    EXPECT_GT(dorianDetours, 0) << "the seeds must reach the detour";
}

TEST_F(CMajorModesTest, ACandidateRepeatingTheNoteBeforeLastIsDrawnAgainAndLeavesTheRowForGood) {
    // After C3 D3 in the Ionian mode, row 1 (1, 3, 5) offers C3 or E3; C3 is the note before last, so
    // the third note is always E3, and once C3 was drawn row 1 keeps only 3 and 5.
    bool shrunk = false;
    for (int seed = 0; seed < 500 && !shrunk; ++seed) {
        Audio::Headless().StopCategory(CMajorModes::kScaleCategory);
        Random::InitState(seed);
        CMajorModes m;
        m.SetMode(m.ionian);
        if (Walk(m, 2) != Strings{"C3", "D3"}) continue;
        EXPECT_EQ(Walk(m, 1)[0], "E3") << seed;
        if (m.ionian.Logic()[1] == std::vector<int>{1, 3, 5}) continue;
        ASSERT_EQ(m.ionian.Logic()[1], (std::vector<int>{3, 5}));
        shrunk = true;
        int afterD3 = 0;
        for (int i = 0; i < 2000 && afterD3 < 5; ++i) {
            const bool wasD3 = m.LastNotePlayed() == &m.d3;
            m.PlayNote(false);
            if (!wasD3) continue;
            EXPECT_EQ(m.LastNotePlayed(), &m.e3) << "row 1 gives E3 from now on";
            ++afterD3;
        }
        EXPECT_EQ(afterD3, 5) << "the walk must come back to D3";
    }
    EXPECT_TRUE(shrunk) << "no seed drew C3 after C3 D3";
}

TEST_F(CMajorModesTest, LowpassPlaysTheLowVariantAndSilentNotesStillAdvanceTheWalk) {
    Random::InitState(5);
    CMajorModes m;
    m.SetMode(m.ionian);
    MusicController::hasLoadedAudio = false;
    m.PlayNote(false);
    EXPECT_TRUE(Played().empty()) << "nothing plays before the audio has loaded";
    ASSERT_EQ(m.LastNotePlayed(), &m.c3);

    MusicController::hasLoadedAudio = true;
    m.PlayNote(true);
    ASSERT_EQ(Played().size(), 1u);
    // Row 0 holds no degree 1: had the silent C3 not counted, the walk would open on C3 again.
    EXPECT_NE(m.LastNotePlayed(), &m.c3);
    EXPECT_EQ(Played()[0], m.LastNotePlayed()->Name() + "_low");
    EXPECT_EQ(Audio::Headless().Plays()[0].category, CMajorModes::kScaleCategory);
}
} // namespace
