// The whole game scene built by BuildGame in a fresh data folder, played with the touch harness's fingers.
#pragma once
#include "board/Solver.h"
#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "flow/GameScene.h"
#include "flow/PlayEntry.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "flow/StateMenu.h"
#include "progress/SaveData.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A campaign file of sets "A", "B", ... with `levels` copies each of a three-cell level: one TYPE1 path
// across the middle row of a 3 x 3 board.
inline std::string SmallCampaignText(int sets, int levels = StateGame::kMaxStageLevel) {
    std::string text;
    for (int s = 0; s < sets; ++s) {
        text += "stage " + std::string(1, char('A' + s)) + " reward 1 unlock 0\n";
        for (int l = 0; l < levels; ++l) text += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
    }
    return text;
}

// Sets "A", "B", ... of `levels` three-cell levels each, with their rewards and thresholds.
inline std::string CampaignText(const std::vector<std::pair<int, int>>& rewardAndUnlock,
                                int levels = StateGame::kMaxStageLevel) {
    std::string text;
    for (size_t s = 0; s < rewardAndUnlock.size(); ++s) {
        text += "stage " + std::string(1, char('A' + s)) + " reward " +
                std::to_string(rewardAndUnlock[s].first) + " unlock " +
                std::to_string(rewardAndUnlock[s].second) + "\n";
        for (int l = 0; l < levels; ++l) text += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
    }
    return text;
}

struct GameFixture : ::testing::Test {
    std::string dir;
    std::unique_ptr<TouchHarness> h;
    ScreenStack* gsm = nullptr;
    StateGame* game = nullptr;
    // The names of the level-play stages entered, in order.
    std::vector<std::string> stages;
    Log::Capture log;
    // The screen the harness plays on.
    int screenWidth = 540, screenHeight = 960;

    void SetUp() override {
        Log::SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (std::filesystem::temp_directory_path() / ("tavo-flow-" + std::string(info->test_suite_name()) +
                                                         "-" + info->name() + "-" + std::to_string(getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Storage::SetDataDir(dir);
    }
    void TearDown() override {
        h.reset();
        Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }

    std::string WriteCampaign(const std::string& text) {
        const std::string path = dir + "/campaign.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Builds the game; `before` runs between building and the first frame (the save data is loaded).
    void Build(GameOptions options, const std::function<void()>& before = {}) {
        options.dataDir = dir;
        h = std::make_unique<TouchHarness>(screenWidth, screenHeight);
        BuildGame(h->scene, options);
        gsm = ScreenStack::Instance();
        game = StateGame::Instance();
        // Records every stage entry: the stage lists are emptied when the Game state is left, so
        // subscribe again on each entry, after level play's own handlers.
        gsm->GetState(Screen::kGame).SubscribeEnter([this] {
            for (int s = 0; s < int(StateGame::PlayPhase::PlayPhaseCount); ++s) {
                EventState* st = game->GetState(StateGame::PlayPhase(s));
                st->SubscribeEnter([this, st] { stages.push_back(st->ToString()); });
            }
        });
        if (before) before();
    }

    // Starts in a level of a one-set campaign of small boards (level "A:n"), at its play stage.
    void StartSmallCampaignLevel(const std::string& level) {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(1));
        options.level = level;
        Build(options);
        ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel)) << Stack();
    }

    // Starts in the last level of the first daily set of a Friday (one set), its other levels done;
    // returns the set's reward.
    int StartLastDailyLevel(GameOptions options) {
        options.date = "2026-12-18";
        options.daily = "DA:25";
        Build(options, [&] {
            for (int l = 0; l < 24; ++l) GetPrefs()->SetDailyLevelComplete(0, l, true);
        });
        EXPECT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 3000)) << Stack();
        const GameProgression* daily = game->Progression();
        return daily && daily->Length() > 0 ? daily->stages[0]->rewardCount : 0;
    }

    // Ends this run as a player quitting would, leaving only its files behind: a new process starts in
    // English until it restores the kept language, so the language is reset without touching the file.
    void Quit() {
        h.reset();
        const std::string file = dir + "/" + Prefs::kFileName;
        std::ifstream in(file, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        Localization::SetCurrentLanguage(Localization::kEnglish);
        std::ofstream(file, std::ios::binary) << kept;
        Prefs::Reload();
    }

    SaveData* GetPrefs() const { return SaveData::Instance(); }
    std::string Stack() const { return gsm->FSM() ? gsm->FSM()->BuildStateStackString() : ""; }
    bool InPhase(StateGame::PlayPhase s) const {
        return gsm->CurrentState() == &gsm->GetState(Screen::kGame) &&
               game->CurrentState() == game->GetState(s);
    }

    // Runs frames until the condition holds; false after maxFrames without it.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            h->Frames(1);
        }
        return cond();
    }
    bool RunUntilPhase(StateGame::PlayPhase s, int maxFrames = 2000) {
        return RunUntil([&] { return InPhase(s); }, maxFrames);
    }

    // A save from an earlier start: its language chosen and a level entered, so the start opens the menu
    // with every button its tryte count allows. Call it in Build's `before`.
    void Returning() {
        SaveData::SetHasChosenLanguage();
        GetPrefs()->SetNotFirstBoot();
    }
    // Waits until the menu takes presses, then begins with the menu's key (Return, as its begin button);
    // false when the menu never became ready.
    bool PressBegin(int maxFrames = 600) {
        if (!RunUntil([] { return StateMenu::Instance()->InState() && StateMenu::Instance()->MenuReady(); },
                      maxFrames))
            return false;
        PressKey(KeyCode::Return);
        return true;
    }

    // One frame in which the key goes down.
    void PressKey(KeyCode key, bool ctrl = false) {
        InputFrame frame;
        frame.keysDown.push_back(key);
        frame.ctrlHeld = ctrl;
        h->backend.QueueFrame(frame);
        h->app.Step();
    }

    // Draws the solver's solution of the level in play with the harness's finger, path by path.
    void DrawSolution() {
        const BoardLayout* board = game->CurrentBoard();
        ASSERT_NE(board, nullptr);
        SolverResult solved = Solver::Solve(*board, 1);
        ASSERT_TRUE(solved.solvable) << solved.error;
        for (const auto& path : solved.paths)
            if (!path.empty()) h->DrawPath(path);
    }
};
