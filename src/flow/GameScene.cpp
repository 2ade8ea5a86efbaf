// The game's scene: every manager and view on its own object, the campaign, and the hooks between layers.
#include "flow/GameScene.h"

#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathController.h"
#include "campaign/CampaignFile.h"
#include "core/ScreenStack.h"
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "flow/GameParts.h"
#include "flow/GameWiring.h"
#include "flow/HintNotice.h"
#include "flow/InterfaceScreens.h"
#include "flow/PausePanel.h"
#include "flow/PlayEntry.h"
#include "flow/PlayerTools.h"
#include "flow/PointerSource.h"
#include "flow/SaveNotice.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "flow/StateLevelSelect.h"
#include "flow/StatePause.h"
#include "flow/StateSetSelect.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/SetBuilder.h"
#include "generation/ThemeManager.h"
#include "music/MusicController.h"
#include "music/MusicSetup.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "render/ActiveKindMarker.h"
#include "render/BackgroundView.h"
#include "render/BoardMarksView.h"
#include "render/CameraChangedHelper.h"
#include "render/CameraColour.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/GridLinesView.h"
#include "render/PathRefusalFlash.h"
#include "render/PathStubView.h"
#include "render/PathView.h"
#include "render/RenderHooks.h"
#include "ui/HandTutorial.h"
#include "ui/RewardLabel.h"
#include "ui/RewardPalette.h"
#include "ui/RewardReview.h"
#include "ui/RewardSets.h"
#include "ui/RewardTryte.h"
#include "ui/TryteCountPanel.h"
#include "ui/UIBuild.h"

#include <memory>

namespace {
std::shared_ptr<GameProgression> LoadCampaignOrEmpty(const GameOptions& options) {
    auto campaign = std::make_shared<GameProgression>();
    const std::string path =
        options.campaignFile.empty() ? CampaignFile::DefaultPath() : options.campaignFile;
    std::string error;
    // The loader logs what is wrong; the game goes on without campaign sets.
    if (!CampaignFile::LoadCampaign(path, *campaign, error))
        Log::Error("No campaign to play: " + path + " could not be loaded.");
    return campaign;
}

// Whether the date of the options now stands in for the local date.
bool ApplyDate(const GameOptions& options) {
    if (options.date.empty()) return false;
    if (auto date = LocalDate::Parse(options.date)) {
        Clock::SetDateOverride(*date);
        return true;
    }
    Log::Error("Bad date \"" + options.date + "\" (expected YYYY-MM-DD); the local date is used.");
    return false;
}

// The end-of-set reward steps on a screen canvas of their own, in the order of their priorities: the
// trytes, then the announcements of what they open, then the store review.
void BuildRewards(Scene& scene, TryteManager& tryteCounter) {
    if (scene.FindObjectOfType<RewardTryte>(true)) return;
    GameObject* rewards = UIBuild::Canvas(scene, "Reward Canvas", UICanvas::Mode::Screen)->GetGameObject();
    TryteCountPanel* panel =
        scene.CreateObject("Tryte Count Panel", rewards)->AddComponent<TryteCountPanel>();
    RewardTryte* trytes = scene.CreateObject("Reward Trytes", rewards)->AddComponent<RewardTryte>();
    trytes->priority = 0;
    trytes->tryteCountView = panel;
    trytes->collectTarget = panel->CollectTarget();
    trytes->eventOnTryteTweenFinished.Add(&tryteCounter, &TryteManager::OnViewAnimComplete);

    struct Threshold {
        int target;
        const char* term;
        std::string_view screen;
    };
    // The same thresholds the menu shows its buttons at.
    const Threshold thresholds[] = {
        {TryteManager::kUnlockDaily, "_reward_daily_open", Screen::kDailySelect},
        {TryteManager::kUnlockPalette, "_reward_palettes_open", Screen::kPaletteSelect}};
    int priority = 1;
    for (const Threshold& t : thresholds) {
        RewardLabel* label = scene.CreateObject("Reward Label", rewards)->AddComponent<RewardLabel>();
        label->tryteTarget = t.target;
        label->term = t.term;
        label->opens = std::string(t.screen);
        label->priority = priority++;
    }
    scene.CreateObject("Reward Palette", rewards)->AddComponent<RewardPalette>()->priority = priority++;
    scene.CreateObject("Reward Sets", rewards)->AddComponent<RewardSets>()->priority = priority++;
    scene.CreateObject("Reward Review", rewards)->AddComponent<RewardReview>()->priority = priority++;
}

PlayEntry::Request EntryRequest(const GameOptions& options) {
    PlayEntry::Request r;
    if (options.randomRun) {
        r.kind = PlayEntry::Kind::Random;
        r.randomButton = *options.randomRun;
    } else if (!options.daily.empty()) {
        r.kind = PlayEntry::Kind::Daily;
        r.text = options.daily;
    } else if (options.level.empty()) {
        r.kind = PlayEntry::Kind::Menu;
    } else {
        r.kind = PlayEntry::Kind::Campaign;
        r.text = options.level;
    }
    return r;
}
} // namespace

void BuildGame(Scene& scene, const GameOptions& options) {
    if (!options.dataDir.empty()) Storage::SetDataDir(options.dataDir);
    const bool dateOverridden = ApplyDate(options);
    // The language chosen on an earlier run, before any text is made.
    Localization::RestoreLanguage();
    if (!options.language.empty() && Localization::SetCurrentLanguage(options.language))
        SaveData::SetHasChosenLanguage();
    std::shared_ptr<GameProgression> campaign = LoadCampaignOrEmpty(options);
    // The save data sizes its campaign arrays from the campaign when it is established.
    SaveData::SetCampaign(campaign);
    SaveData::SetFolderUnreadable(options.folderUnreadable);
    GameWiring::InstallSaveWiring();

    Camera* cam = scene.FindObjectOfType<Camera>();
    if (!cam) {
        cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->GetTransform().localPosition = {0, 0, -10};
    }
    if (!cam->GetGameObject()->GetComponent<CameraColour>())
        cam->GetGameObject()->AddComponent<CameraColour>();

    // What each part is handed, filled as the parts are made.
    GameParts parts;
    GameObject* managers = scene.CreateObject("Managers");
    parts.stack = scene.FindOrCreate<ScreenStack>("ScreenStack", managers);
    parts.stack->camGame = cam;
    Screen::RegisterAll(*parts.stack);

    InputTouch* input = scene.FindOrCreate<InputTouch>("InputTouch", managers);
    scene.FindOrCreate<PointerSource>("PointerSource", managers);
    parts.board = scene.FindOrCreate<GameBoard>("GameBoard", managers);
    parts.paths = scene.FindOrCreate<PathController>("PathController", managers);
    if (!parts.paths->IsConnected()) parts.paths->Connect(*input, *parts.board);

    parts.generation = scene.FindOrCreate<Generation>("Generation", managers);
    ThemeManager* themes = scene.FindOrCreate<ThemeManager>("ThemeManager", managers);
    SetBuilder* builder = scene.FindOrCreate<SetBuilder>("StageCreator", managers, *parts.generation);
    parts.daily = scene.FindOrCreate<DailySchedule>("OnlineManager", managers, *themes, *builder);

    parts.save = scene.FindOrCreate<SaveData>("SaveData", managers);
    parts.trytes = scene.FindOrCreate<TryteManager>("TryteManager", managers, *parts.save);

    parts.grid = scene.FindOrCreate<GridLayout>("TavoGrid", managers);
    parts.grid->gameCamera = cam;
    scene.FindOrCreate<CameraChangedHelper>("CameraChangedHelper", managers, parts.grid);

    // Everything drawn on the board is a child of the board view, so its slides move the whole picture.
    parts.view = scene.FindOrCreate<GameView>("Board View", nullptr, *parts.board, *parts.paths, *parts.grid);
    RenderHooks& render = RenderHooks::Get();
    render.screens = parts.stack;
    render.save = parts.save;
    render.trytes = parts.trytes;
    render.boardView = parts.view;
    render.grid = parts.grid;
    GameObject* board = parts.view->GetGameObject();
    parts.background = scene.FindOrCreate<BackgroundView>("Background", board, *parts.view, *parts.grid);
    scene.FindOrCreate<GridLinesView>("Grid Lines", board, *parts.board, *parts.grid, *parts.view);
    scene.FindOrCreate<PathView>("Paths", board, *parts.paths, *parts.grid, *parts.view);
    scene.FindOrCreate<PathRefusalFlash>("Blocking Segment", board, *parts.grid, *parts.view);
    scene.FindOrCreate<PathStubView>("Last Segment", board, *parts.paths);
    if (scene.FindObjectsOfType<ActiveKindMarker>(true).empty())
        for (CellType kind : {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3})
            scene.CreateObject("Active Kind", board)
                ->AddComponent<ActiveKindMarker>(*parts.paths, *input, *parts.board, *parts.view)
                ->type = kind;
    // The first level's hand, on the board so it slides with it.
    HandTutorial* tutorial = scene.FindOrCreate<HandTutorial>("Tutorial", board);
    tutorial->stageID = 0;
    tutorial->levelID = 0;

    // Level play registers itself (and reads the campaign for its first grid size) on this lookup.
    StateGame* game = scene.FindOrCreate<StateGame>("StateGame", managers, parts);
    game->campaign = campaign;
    parts.game = StateGame::Instance();
    // The play history beside the save; while another copy saves, it writes nothing either.
    auto recorder = std::make_shared<PlayRecorder>(
        HistoryFile(Storage::HasDataDir() ? Storage::PathOf(PlayHistory::kFileName) : ""),
        [] { return Clock::Today(); });
    recorder->File().SetWritable(!options.savedElsewhere);
    recorder->File().Load();
    game->SetRecorder(std::move(recorder));
    // The player's tools in a level, and the marks they put on the board.
    parts.tools = scene.FindOrCreate<PlayerTools>("PlayerTools", managers, parts);
    parts.tools->marks = scene.FindOrCreate<BoardMarksView>("Board Marks", board, *parts.paths, *parts.view);
    scene.FindOrCreate<HintNotice>("HintNotice", managers, parts);

    // The screens above level play; each subscribes to its states as it is created.
    StatePause* pause = scene.FindOrCreate<StatePause>("StatePause", managers, parts);
    pause->pauseView = scene.FindOrCreate<PausePanel>("PauseView", managers, parts);
    scene.FindOrCreate<StateSetSelect>("StateStageSelect", managers, parts);
    scene.FindOrCreate<StateLevelSelect>("StateLevelSelect", managers, parts);
    InterfaceScreens::Build(scene, managers, parts);
    if (options.savedElsewhere) scene.FindOrCreate<SaveNotice>("SaveNotice", managers)->SetSavedElsewhere();
    if (options.startupScreen) InterfaceScreens::BuildStartup(scene);
    BuildRewards(scene, *parts.trytes);

    GameWiring* wiring = scene.FindOrCreate<GameWiring>("GameWiring", managers);
    wiring->ownsDateOverride = dateOverridden;
    wiring->Connect(parts);
    scene.FindOrCreate<PlayEntry>("PlayEntry", managers)->request = EntryRequest(options);
    InstallMusic(scene);
}
