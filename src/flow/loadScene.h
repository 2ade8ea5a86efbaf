// The start-up screen: the splash and loading bar, the wait for the game and its audio, and the hand-over.
#pragma once
#include "core/MonoSingleton.h"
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
class loadScene : public MonoSingleton<loadScene> {
public:
    static constexpr float LOADBAR_GOAL = 6.0f;
    static constexpr float TIME_AFTER_SCENE_LOAD_DELAY = 0.1f;
    static constexpr float TIME_AFTER_AUDIO_LOAD_DELAY = 0.4f;
    static constexpr float TIME_TWEEN_ALPHA = 0.6f;
    static constexpr float TIME_ANIM_CELL_POS = 0.6f;
    static constexpr float TIME_ANIM_CELL_SIZE = 0.8f;
    static constexpr float TIME_ANIM_PANELS = 0.8f;
    static constexpr float START_DELAY = 0.5f;
    static constexpr float AUDIO_WAIT = 20.0f;

    std::string sceneToLoad = "Game";
    Color splash_pos_colour = Color::white();
    Color splash_bg_colour = Color::black();
    UIImage* image_bg = nullptr;
    UIImage* image_cell = nullptr;
    UIRect* image_icon = nullptr;
    UIImage* left_panel = nullptr;
    UIImage* right_panel = nullptr;
    UIImage* left_panel_border = nullptr;
    UIImage* right_panel_border = nullptr;
    UIGroupAlpha* loading_bar_group = nullptr;
    UIRect* loading_bar = nullptr;
    bool loading_bar_faded_out = false;
    static inline float debug_load_time = 0;
    bool is_loading = false;
    bool load_complete = false;

    // Progress of the game scene's load, 0 to 1; without it the scene counts as loaded.
    std::function<float()> loadProgress;
    // Whether the audio is ready; without it (no music) it counts as ready.
    std::function<bool()> audioReady;

    // True once the hand-over has finished (or when there is no start-up screen at all).
    static bool IsComplete();
    float loadingBarValue() const { return _loading_bar_val; }
    // Which of the 12 tiles the cell started on (-1 before it was chosen).
    int cellTile() const { return _cell_tile; }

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

    UICanvas* _canvas = nullptr;
    float _loading_bar_val = 0;
    float _loading_vel = 0;
    float _timer = 0;
    bool _is_playing_finish_delay = false;
    int _cell_tile = -1;
};
