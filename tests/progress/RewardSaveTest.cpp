// A set's trytes are saved with the set: the game ended at any moment of the reward animation, by a quit
// or by a kill, starts again with the set complete and every one of its trytes.
#include "engine/TaggedFile.h"
#include "flow/GameFixture.h"
#include "progress/TryteManager.h"

#include <algorithm>
#include <iterator>

namespace {
using PlayPhase = StateGame::PlayPhase;
constexpr int kReward = 3;

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RewardSave : GameFixture {
    GameOptions options;
    void SetUp() override {
        GameFixture::SetUp();
        std::string text = SmallCampaignText(2);
        text.replace(text.find("reward 1"), 8, "reward " + std::to_string(kReward));
        options.campaignFile = WriteCampaign(text);
    }
    std::string SavePath() const { return dir + "/tavo.sav"; }
    // Plays the last level of set A and returns once the set is recorded.
    void CompleteSetA() {
        GameOptions o = options;
        o.level = "A:25";
        h.reset();
        Build(o, [&] {
            for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
        });
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
        DrawSolution();
        ASSERT_TRUE(RunUntil([&] { return GetPrefs()->IsStageComplete(0); }, 600));
    }
    // Starts the game again on whatever the folder holds.
    void Restart() {
        h.reset();
        Build(options);
        h->Frames(2);
    }
};

// What a file on disk says: set A complete, and how many clues (trytes) it holds.
std::pair<bool, int> OnDisk(const std::string& path) {
    TaggedFileReader r(path);
    std::vector<bool> sets;
    std::string clues;
    r.Read(SaveData::kKeyStageComplete, sets);
    r.Read(SaveData::kKeyClueUnlocked, clues);
    return {!sets.empty() && sets[0], int(std::count(clues.begin(), clues.end(), '1'))};
}
} // namespace

TEST_F(RewardSave, EndingTheGameDuringTheRewardKeepsTheSetsTrytes) {
    // Frames after the set is recorded: before the delayed write, just after it, as the reward opens,
    // with trytes in flight (about 350: the count shows 1 or 2 of 3), and after the reward is over.
    for (int frames : {0, 61, 120, 350, 700}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::to_string(frames) + " frames, " + (killed ? "killed" : "quit"));
            h.reset();
            SetUp();
            CompleteSetA();
            h->Frames(frames);
            EXPECT_LE(TryteManager::Instance()->GetTryteCount(), kReward);
            std::string disk;
            if (killed) {
                // A kill runs no quit handler: the next start sees the file as it is now.
                disk = ReadFileBytes(SavePath());
                const auto [complete, trytes] = OnDisk(SavePath());
                if (complete) {
                    EXPECT_EQ(trytes, kReward) << "the set was saved without its trytes";
                }
            } else {
                h->app.Shutdown();
            }
            h.reset();
            if (killed) std::ofstream(SavePath(), std::ios::binary) << disk;
            Restart();
            const bool complete = GetPrefs()->IsStageComplete(0);
            EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), complete ? kReward : 0);
            EXPECT_EQ(TryteManager::Instance()->OwnedTryteCount(), complete ? kReward : 0);
            // Only a kill within the save delay may lose the set, and then it loses its trytes with it.
            if (!killed || frames > 61) {
                EXPECT_TRUE(complete);
            }
        }
    }
}

TEST_F(RewardSave, ADailySetsTrytesAreSavedWithTheSet) {
    const int reward = StartLastDailyLevel(options);
    ASSERT_GT(reward, 0);
    DrawSolution();
    ASSERT_TRUE(RunUntil([&] { return GetPrefs()->IsDailyStageComplete(0); }, 600));
    EXPECT_EQ(TryteManager::Instance()->OwnedTryteCount(), reward);
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 0); // shown as they arrive
    h->Frames(61);
    TaggedFileReader r(SavePath());
    std::vector<bool> daily;
    std::string clues;
    ASSERT_TRUE(r.Read(SaveData::kKeyDailyStageComplete, daily));
    ASSERT_TRUE(r.Read(SaveData::kKeyClueUnlocked, clues));
    EXPECT_TRUE(daily[0]);
    EXPECT_EQ(std::count(clues.begin(), clues.end(), '1'), reward);
}
