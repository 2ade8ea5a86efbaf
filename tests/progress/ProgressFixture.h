// A fresh data folder, scene and headless frame loop for each save-data and tryte test.
#pragma once
#include "board/BoardData.h"
#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Gives the tests exact-byte file helpers, a temporary folder, small campaigns and a headless game
// that can be stopped and started again. The fixture's SetUp first puts the process-wide state
// (clock, data folder, preferences, hooks, campaign) back to a known start and then builds a scene
// and application. A test adds the managers it needs, steps frames, and calls NewScene to see what
// a later start finds in the same folder.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, so a caller cannot tell it from an empty
    // file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back by
    // the next one.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReferenceSave() {
    return ReadBytes(TAVO_TEST_DIR "/progress/data/reference.sav");
}

// A fresh folder under /tmp for each test, removed afterwards.
struct TempFolderTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tavo-test-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
};

// A campaign of that many stages, each with `levels` (empty) level slots and the given unlock thresholds.
inline std::shared_ptr<GameProgression> MakeCampaign(int stages, int levels = 25,
                                                     std::vector<int> toUnlock = {}) {
    auto campaign = std::make_shared<GameProgression>();
    for (int s = 0; s < stages; ++s) {
        auto stage = std::make_shared<Stage>();
        stage->stageId = std::to_string(s + 1);
        stage->toUnlock = s < int(toUnlock.size()) ? toUnlock[size_t(s)] : 0;
        stage->levels.resize(size_t(levels));
        campaign->stages.push_back(stage);
    }
    return campaign;
}

struct ProgressFixture : ::testing::Test {
    std::string dir;
    std::string today = "17122026";
    std::unique_ptr<Scene> scene;
    HeadlessBackend backend{0.125f};
    std::unique_ptr<Application> app;
    SaveData* startedSave = nullptr;

    void SetUp() override {
        Time::Reset();
        char pattern[] = "/tmp/tavo-progress-XXXXXX";
        dir = mkdtemp(pattern);
        Storage::SetDataDir(dir);
        Prefs::Reload();
        SaveData::GetHooks() = {};
        SaveData::GetHooks().today = [this] { return today; };
        SaveData::SetCampaign(nullptr);
        TryteManager::playNote = nullptr;
        NewScene();
    }
    void TearDown() override {
        app.reset();
        scene.reset();
        SaveData::GetHooks() = {};
        SaveData::SetCampaign(nullptr);
        TryteManager::playNote = nullptr;
        Prefs::Reload();
        std::filesystem::remove_all(dir);
    }
    // Ends the running game (its objects are destroyed) and begins a new one in the same data folder.
    void NewScene() {
        app.reset();
        scene.reset();
        startedSave = nullptr;
        scene = std::make_unique<Scene>();
        app = std::make_unique<Application>(*scene, backend);
    }
    SaveData* StartSave() { return startedSave = scene->CreateObject("save data")->AddComponent<SaveData>(); }
    // The tryte counter over the save data started last in this scene.
    TryteManager* StartTrytes() {
        return scene->CreateObject("trytes")->AddComponent<TryteManager>(*startedSave);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    std::string SavePath() const { return dir + "/tavo.sav"; }
};
