// The board view: owns the shapes and the palette, places the cell views and slides the whole board.
#pragma once
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "engine/Tween.h"
#include "render/CellLook.h"
#include "render/Palette.h"
#include "render/RewardAnimation.h"
#include "render/ShapeCatalogue.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CellView;
class GameBoard;
class GridLayout;
class PathController;
class Pool;

// Scene set-up: one object holds it; its children are the cell views it places (taken from its own
// pool), so moving its transform slides the board. The palettes are read from data/palettes.txt at
// creation (replace `avaliablePalettes` before the first frame to use others). Its first frame reads
// the "swipe_animation" preference, builds the shapes, applies the saved palette and installs the
// path engine's cellRefused and cellAltColour hooks. The board, the path engine (handed to its cells) and the
// grid mapping it is built with outlive it.
//
// Level play drives it (see RenderHooks for what it reads back):
//   StateGame::EventLevelLoaded -> OnLevelLoaded, EventLevelLoaded1 -> OnLevelLoaded1,
//   EventLevelLoadedRewardTryte -> OnLevelLoadedRewardTryte;
// and it subscribes itself (first frame, through RenderHooks) to the Game state's enter / exit
// (OnGameEnter / OnGameExit) and, on each Game entry, to EndingLevel enter / exit, InitRewardTryte
// enter and WithinRewardTryte enter / update.
// It polls nothing itself: level play asks IsInitAnimationFinished / IsLevelEndingAnimationFinished.
class GameView : public Singleton<GameView> {
public:
    enum class AnimateDir { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

    static constexpr float kAnimTime = 0.95f;
    static constexpr float kAnimTimeUi = 0.45f;
    static constexpr float kInitAnimFinishedAdjust = 0.35f;
    static constexpr float kConnectionWidth = 0.1f;
    static constexpr float kConnectionWidthComplete = 0.027f;
    static constexpr const char* kKeySwipeAnimation = "swipe_animation";

    GameView(const GameBoard& board, PathController& paths, const GridLayout& grid)
        : board_(board), paths_(paths), grid_(grid) {}

    VoidDelegate eventUiAnimationComplete;
    VoidDelegate eventPaletteSwapped;
    // A level's board starts sliding in; the background leaves the board's cells (LevelCells) free.
    VoidDelegate eventSlideIn;
    const std::unordered_set<IntVector2>& LevelCells() const { return cachedTakenCells_; }

    Palette currentPalette = Palette::Fallback();
    std::vector<Palette> avaliablePalettes;
    int selectedPaletteId = 0;

    // Slides.
    void Animate(AnimateDir animateDirection, bool animIn, std::function<void()> onComplete = nullptr);
    void Animate(Vector3 targetPos, bool animIn, std::function<void()> onComplete = nullptr);
    void SetPosition(Vector3 targetPos);
    void SetPosition(Vector3 targetPos, Vector3 offset);
    bool IsInitAnimationFinished() const;
    bool IsLevelEndingAnimationFinished() const;

    CellView* GetCellView(IntVector2 cellPos) const;
    const std::unordered_map<IntVector2, CellView*>& CellViews() const { return cellViewDic_; }

    void AddToRewardAnimStack(std::shared_ptr<RewardAnimation> anim);
    bool IsRewardAnimationComplete() const;

    bool IsSwipeAnimationActive() const { return swipeAnimationActive_; }
    void SetSwipeAnimation(bool set);
    // Slide time scaled by the first-boot flag (when asked) and cancelled by the swipe preference.
    float SlideTime(float base, bool firstBootDoubles) const;

    // Palettes. Shows palette p, or the nearest one the list holds, and leaves the saved choice alone: the
    // saved palette is shown this way, so a shorter palette file shows its nearest without forgetting the
    // choice for when the full file returns.
    void ShowColourPalette(int p);
    // The player's choice: shows it as above and saves the palette shown.
    void SetColourPalette(int p);

    // Shapes (built on first use).
    float HalfCellHeight() const { return halfCellHeight_; }
    ShapeCatalogue& Shapes();
    const Shape& GetShape(CellType t) { return Shapes().GetShape(t); }
    const Shape& GetEndingShape(CellType t) { return Shapes().GetEndingShape(t); }
    const Shape& GetOutlineShape(CellType t) { return Shapes().GetOutlineShape(t); }
    Shape GetNegShape(CellType t, float scale) { return Shapes().GetNegShape(t, scale); }
    const Shape& GetMultiPip() { return Shapes().GetMultiPip(); }
    const std::shared_ptr<Mesh>& GetBackgroundMesh() { return Shapes().GetBackgroundMesh(); }
    const std::shared_ptr<Mesh>& GetBackgroundConnectionMesh() {
        return Shapes().GetBackgroundConnectionMesh();
    }
    void RebuildMeshes() { Shapes().RebuildMeshes(currentPalette); }

    // Level play's events and stages.
    void OnGameEnter();
    void OnGameExit();
    void OnLevelLoaded();
    void OnLevelLoaded1();
    void OnLevelLoadedRewardTryte();
    void OnEndingLevelEnter();
    void OnEndingLevelExit();
    void OnInitRewardEnter();
    void OnWithinRewardEnter();
    void OnWithinRewardUpdate();

    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SlideIn();
    // The level's cell views, taken from the pools and placed.
    void BuildCellViews();
    void ReturnAllToPool();
    CellView* TakeCellView(bool multi);
    Tween MoveTo(Vector3 target, float duration, Ease ease);

    const GameBoard& board_;
    PathController& paths_;
    const GridLayout& grid_;

    ShapeCatalogue shapes_;
    CellLook cellLook_{&shapes_, &currentPalette};
    float halfCellHeight_ = ShapeCatalogue::HalfCellHeight();
    // The cell views, plain and multi, each from its own pool on this object.
    Pool& CellPool(bool multi);
    Pool* cellPools_[2] = {nullptr, nullptr};
    std::unordered_map<IntVector2, CellView*> cellViewDic_;
    Tween initTweener_;
    Tween endingTweener_;
    IntVector2 prevLevelSize_{0, 0};
    std::unique_ptr<BetterList<std::shared_ptr<RewardAnimation>>> rewardAnimationStack_;
    bool swipeAnimationActive_ = true;
    StateBinding gameBinding_, stageBinding_;
    std::unordered_set<IntVector2> cachedTakenCells_;
    // Without slides the cells are built with the level (nothing hides the board while they would wait
    // for the level's second step), and that step then has nothing left to build.
    bool cellsBuiltEarly_ = false;
};
