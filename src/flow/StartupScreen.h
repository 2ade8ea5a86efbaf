// The start-up screen: the splash and loading bar, the wait for the game and its audio, and the hand-over.
#pragma once
#include "core/Singleton.h"
#include "engine/Maths.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

class UICanvas;
class UIGroupAlpha;
class UIImage;
class UIRect;

// The first thing a player sees, on every start. Half a second in it fades in the icon and the bar,
// waits for the game scene (loadProgress reaches 1), lets the music load its clips and waits for them
// (at most 20 s), then plays the hand-over: the splash takes the palette's colours, one tile of the
// icon flies to the centre and stretches into a line, and two screen halves part to show the game.
// Then load_complete is set and the whole object removes itself. Everything sits on its own screen
// canvas above the rest of the interface, and its backdrop takes every press meanwhile.
//
// The game's scene is built before the first frame, so there is no background load to wait for: the
// game sets loadProgress to how far its first layout has got (the grid's reference layout).
class StartupScreen : public Singleton<StartupScreen> {
public:
    static constexpr float kLoadbarGoal = 6.0f;
    static constexpr float kTimeAfterSceneLoadDelay = 0.1f;
    static constexpr float kTimeAfterAudioLoadDelay = 0.4f;
    static constexpr float kTimeTweenAlpha = 0.6f;
    static constexpr float kTimeAnimCellPos = 0.6f;
    static constexpr float kTimeAnimCellSize = 0.8f;
    static constexpr float kTimeAnimPanels = 0.8f;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kAudioWait = 20.0f;

    std::string sceneToLoad = "Game";
    Color splashPosColour = Color::White();
    Color splashBgColour = Color::Black();
    UIImage* imageBg = nullptr;
    UIImage* imageCell = nullptr;
    UIRect* imageIcon = nullptr;
    UIImage* leftPanel = nullptr;
    UIImage* rightPanel = nullptr;
    UIImage* leftPanelBorder = nullptr;
    UIImage* rightPanelBorder = nullptr;
    UIGroupAlpha* loadingBarGroup = nullptr;
    UIRect* loadingBar = nullptr;
    bool loadingBarFadedOut = false;
    static inline float debugLoadTime = 0;
    bool isLoading = false;
    bool loadComplete = false;

    // Progress of the game scene's load, 0 to 1; without it the scene counts as loaded.
    std::function<float()> loadProgress;
    // Whether the audio is ready; without it (no music) it counts as ready.
    std::function<bool()> audioReady;

    // True once the hand-over has finished (or when there is no start-up screen at all).
    static bool IsComplete();
    float LoadingBarValue() const { return loadingBarVal_; }
    // Which of the 12 tiles the cell started on (-1 before it was chosen).
    int CellTile() const { return cellTile_; }

    // One of the icon's 12 tiles, from the engine's random generator: a from 0 to 3, b from 0 to 2.
    static int PickTile();
    void StartLoadingScene();
    void UpdateLoadingBar();

    void Init() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine LoadSceneAsync();
    Routine FinishDelay();
    void FadeInLoadingBarAndIcon(float time);
    void FadeOutLoadingBar(float time);
    void AnimToPalette(float time);
    void AnimCellToCenter(float time);
    void AnimCellHeight(float time);
    void AnimPanelsOut(float time);
    static void FadeAlpha(UIImage* image, float alpha, float time);
    void TweenColour(UIImage* image, Color to, float time);
    void SetIconColour(Color c);
    Color IconColour() const;
    float Progress() const;

    UICanvas* canvas_ = nullptr;
    float loadingBarVal_ = 0;
    float loadingVel_ = 0;
    float timer_ = 0;
    bool isPlayingFinishDelay_ = false;
    int cellTile_ = -1;
};
