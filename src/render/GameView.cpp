// Board view: level slides, screen slides, cell view placement, palette switching and the reward queue.
#include "render/GameView.h"

#include "board/GameBoard.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "render/CellView.h"
#include "render/GridLayout.h"
#include "render/MultiCellView.h"
#include "render/PaletteFile.h"
#include "render/RenderHooks.h"

#include <algorithm>

namespace {
// Rounds x and y to whole world units and keeps z, so (-7.4, 0.2, 1) gives (-7, 0, 1).
Vector3 Nearest(Vector3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), v.z};
}
} // namespace

// Palettes are loaded only into an empty list, so a list filled before this call is kept.
void GameView::Init() {
    halfCellHeight_ = ShapeCatalogue::HalfCellHeight();
    if (avaliablePalettes.empty()) avaliablePalettes = PaletteFile::Load(PaletteFile::DefaultPath());
}

void GameView::Start() {
    swipeAnimationActive_ = Prefs::GetInt(kKeySwipeAnimation, 1) != 0;
    Shapes();
    // Shown rather than set, because setting would write the clamped id over the saved one.
    ShowColourPalette(RenderHooks::Get().PaletteId());
    EventState* game = RenderHooks::Get().GameState();
    // Only the Game state is bound here; the stage handlers are bound by OnGameEnter on each
    // entry.
    gameBinding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    gameBinding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void GameView::OnDestroy() {
    Singleton<GameView>::OnDestroy();
    // The hook is cleared only while it still points here, so another view that has taken it over
    // stays installed.
    if (RenderHooks::Get().boardView == this) RenderHooks::Get().boardView = nullptr;
    // The pools are components of this object, so the pointers to them and to their views are
    // dropped together.
    cellPools_[0] = cellPools_[1] = nullptr;
    cellViewDic_.clear();
}

// Builds the shapes on the first call and returns the same catalogue afterwards. The meshes take
// the palette current at that moment; a later palette needs RebuildMeshes.
ShapeCatalogue& GameView::Shapes() {
    if (!shapes_.IsInit()) {
        shapes_.InitShapes(Display::Width(), Display::Height());
        shapes_.RebuildMeshes(currentPalette);
    }
    return shapes_;
}

// With slides off the result is 0 whatever the base. With them on, a base of 0.95 stays 0.95, or
// becomes 1.9 on a first boot when doubling is asked for.
float GameView::SlideTime(float base, bool firstBootDoubles) const {
    if (!swipeAnimationActive_) return 0;
    return firstBootDoubles && RenderHooks::Get().IsFirstBoot() ? 2 * base : base;
}

void GameView::SetSwipeAnimation(bool set) {
    Prefs::SetInt(kKeySwipeAnimation, set ? 1 : 0);
    swipeAnimationActive_ = Prefs::GetInt(kKeySwipeAnimation, 1) != 0;
}

void GameView::SetColourPalette(int p) {
    ShowColourPalette(p);
    // The id saved is the clamped one: with five palettes, p = 9 shows and saves 4.
    RenderHooks::Get().SetPaletteId(selectedPaletteId);
}

void GameView::ShowColourPalette(int p) {
    // The list must hold an entry before the clamp below, whose upper bound would otherwise be -1,
    // under its lower bound of 0.
    if (avaliablePalettes.empty()) {
        Log::Error("No palettes available; the built-in palette is used.");
        avaliablePalettes.push_back(Palette::Fallback());
    }
    selectedPaletteId = std::clamp(p, 0, int(avaliablePalettes.size()) - 1);
    // Assigned before the meshes, the event and the cells are handled, since they work from the
    // current palette. It is overwritten in place because cellLook_ holds its address.
    currentPalette = avaliablePalettes[size_t(selectedPaletteId)];
    if (Camera* cam = grid_.GetCamera()) cam->backgroundColor = currentPalette.GetBackgroundColour();
    Shapes().RebuildMeshes(currentPalette);
    eventPaletteSwapped.Invoke();
    // The cells in play recolour themselves; pooled ones are built anew when taken.
    for (Pool* pool : cellPools_)
        if (pool)
            for (GameObject* go : pool->Taken())
                if (CellView* v = go->GetComponent<CellView>()) v->OnPaletteSwapped();
}

// ---- slides ----

Tween GameView::MoveTo(Vector3 target, float duration, Ease ease) {
    return Tweens::Move(GetTransform(), target, duration).SetEase(ease);
}

void GameView::SetPosition(Vector3 targetPos) {
    GetTransform().localPosition = Nearest(targetPos);
}

void GameView::SetPosition(Vector3 targetPos, Vector3 offset) {
    // The offset is added after rounding, so its fractions survive.
    GetTransform().localPosition = Nearest(targetPos) + offset;
}

// Turns a direction into a target for the overload below. The view spans -1 to 1 in screen space,
// so 2 puts the board's centre a full view width or height from the middle: with an orthographic
// size of 5, Up gives y = 10. None brings the board home to the origin.
void GameView::Animate(AnimateDir animateDirection, bool animIn, std::function<void()> onComplete) {
    Vector3 target;
    switch (animateDirection) {
    case AnimateDir::Up:
        target = grid_.ScreenToWorld({0, 2, 0});
        break;
    case AnimateDir::Down:
        target = grid_.ScreenToWorld({0, -2, 0});
        break;
    case AnimateDir::Left:
        target = grid_.ScreenToWorld({-2, 0, 0});
        break;
    case AnimateDir::Right:
        target = grid_.ScreenToWorld({2, 0, 0});
        break;
    case AnimateDir::None:
        target = Vector3::Zero();
        break;
    }
    Animate(target, animIn, std::move(onComplete));
}

void GameView::Animate(Vector3 targetPos, bool animIn, std::function<void()> onComplete) {
    // Runs from wherever the board is now to the target; animIn chooses only the easing. The tween
    // shares endingTweener_ with the level-end slide, so IsLevelEndingAnimationFinished reports on
    // this one too.
    endingTweener_ =
        MoveTo(Nearest(targetPos), SlideTime(kAnimTimeUi, true), animIn ? Ease::InCubic : Ease::OutCubic)
            .SetLink(this)
            .OnComplete([this, done = std::move(onComplete)] {
                // A caller's callback takes the place of the event; the two are not both raised.
                if (done)
                    done();
                else
                    eventUiAnimationComplete.Invoke();
            });
    prevLevelSize_ = grid_.GridSize();
}

bool GameView::IsInitAnimationFinished() const {
    if (!initTweener_.IsActive()) return true;
    // Counts as finished 0.35 s before the real end: a slide of 0.95 s from 0.6 s on, a doubled
    // one of 1.9 s from 1.55 s on.
    return initTweener_.Duration() - initTweener_.Elapsed() <= kInitAnimFinishedAdjust;
}

bool GameView::IsLevelEndingAnimationFinished() const {
    return !endingTweener_.IsActive();
}

// Puts the board off to the right and slides it to the origin. The grid must already have the new
// level's size, as both the distance and the half-cell shift come from it.
void GameView::SlideIn() {
    // Raised before the board moves; listeners can read LevelCells, which the callers have
    // refreshed by now.
    eventSlideIn.Invoke();
    IntVector2 size = grid_.GridSize();
    Vector3 s = grid_.ScreenToWorld({2, 0, 0});
    float a = Mathf::Round(s.x), b = Mathf::Round(s.y);
    // A size of 0 by 0 means no earlier board was recorded; taking the new size gives no half-cell
    // shift.
    if (prevLevelSize_ == IntVector2(0, 0)) prevLevelSize_ = size;
    // Cell centres lie on whole units for an odd size and on halves for an even one. When the
    // parity changes, half a unit puts the new cells on the old board's raster: from 3 to 4 wide,
    // 3 ^ 4 = 7 is odd and shifts, while from 3 to 5, 6 is even and does not.
    float x = a + (((size.x ^ prevLevelSize_.x) & 1) ? 0.5f : 0.0f);
    float y = b + (((size.y ^ prevLevelSize_.y) & 1) ? 0.5f : 0.0f);
    // The previous slide must stop first, or it would go on moving the same transform.
    initTweener_.Kill();
    const float time = SlideTime(kAnimTime, true);
    if (time <= 0) {
        // Home at once: a tween made after this frame's tweens ran would show the board away for a frame.
        GetTransform().localPosition = grid_.ScreenToWorld({0, 0, 0});
        initTweener_ = Tween();
    } else {
        // Set before the tween is made, because MoveTo is given only a target and starts from the
        // current position. The extra 1 is one more cell to the right.
        GetTransform().localPosition = {x + 1, y, s.z};
        initTweener_ = MoveTo(grid_.ScreenToWorld({0, 0, 0}), time, Ease::OutCubic);
    }
    prevLevelSize_ = size;
}

// ---- level play ----

void GameView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    // The first slide of this play is compared with the size the grid has on entry, not with one
    // left from an earlier play.
    prevLevelSize_ = grid_.GridSize();
    ReturnAllToPool();
    // Old stage handlers go before new ones are bound; otherwise each further entry would make
    // them run once more per event.
    stageBinding_.Forget();
    EventState* ending = hooks.Stage(PlayPhase::EndingLevel);
    stageBinding_.Bind(ending, StateBinding::On::Enter, [this] { OnEndingLevelEnter(); });
    stageBinding_.Bind(ending, StateBinding::On::Exit, [this] { OnEndingLevelExit(); });
    stageBinding_.Bind(hooks.Stage(PlayPhase::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitRewardEnter(); });
    EventState* reward = hooks.Stage(PlayPhase::WithinRewardTryte);
    stageBinding_.Bind(reward, StateBinding::On::Enter, [this] { OnWithinRewardEnter(); });
    stageBinding_.Bind(reward, StateBinding::On::Update, [this] { OnWithinRewardUpdate(); });
}

void GameView::OnGameExit() {
    // Unbound first, so no stage handler runs on views that are already back in their pools.
    stageBinding_.Forget();
    ReturnAllToPool();
    cellViewDic_.clear();
}

void GameView::OnEndingLevelExit() {
    ReturnAllToPool();
    // The map holds plain pointers to pooled views, so it is emptied with their return;
    // GetCellView then gives null until the next build.
    cellViewDic_.clear();
}

// Collects the cells that are not Null, then slides in. The set must be complete before SlideIn,
// whose event lets listeners read it. With slides on, the views wait for OnLevelLoaded1.
void GameView::OnLevelLoaded() {
    cachedTakenCells_.clear();
    cellViewDic_.clear();
    const GameBoard* board = &board_;
    for (int y = 0; y < board->SizeY(); ++y)
        for (int x = 0; x < board->SizeX(); ++x)
            if (board->GetCellType(x, y) != CellType::Null) cachedTakenCells_.insert({x, y});
    cellsBuiltEarly_ = !swipeAnimationActive_;
    if (cellsBuiltEarly_) BuildCellViews();
    SlideIn();
}

void GameView::OnLevelLoadedRewardTryte() {
    // A reward has no board cells, so listeners to the slide find an empty set.
    cachedTakenCells_.clear();
    SlideIn();
}

void GameView::OnLevelLoaded1() {
    if (cellsBuiltEarly_) {
        // The flag counts for one level only; it is reset here so that it cannot suppress a later
        // build.
        cellsBuiltEarly_ = false;
        return;
    }
    BuildCellViews();
}

// Takes and places one view per board position, Null cells included, row by row. Positions are
// local to the board, so the views travel with its slide.
void GameView::BuildCellViews() {
    cellViewDic_.clear();
    const GameBoard* board = &board_;
    // The bound of 0 keeps a negative product from turning into a huge size_t.
    cellViewDic_.reserve(size_t(std::max(0, board->SizeX() * board->SizeY())));
    for (int y = 0; y < board->SizeY(); ++y)
        for (int x = 0; x < board->SizeX(); ++x) {
            const BoardCell& def = board->GetCell({x, y});
            bool multi = def.type == CellType::MULTI;
            CellView* view = TakeCellView(multi);
            // Multi cells sit at z -0.5, apart from the plain ones at 0.
            view->GetTransform().localPosition =
                grid_.GridToWorld(x, y) + (multi ? Vector3(0, 0, -0.5f) : Vector3());
            view->InitView(def, {x, y});
            cellViewDic_[{x, y}] = view;
        }
}

void GameView::OnEndingLevelEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    // Leaves to the left when a level or reward follows, in the direction SlideIn brings the next
    // board from the right; with neither to come it leaves to the right.
    Vector3 target = grid_.ScreenToWorld({-2, 0, 0});
    if (!hooks.HasNextLevel() && !hooks.IsRewardingTryte()) target = grid_.ScreenToWorld({2, 0, 0});
    // Without slides the solved board stays until what comes next replaces it.
    endingTweener_ = MoveTo(swipeAnimationActive_ ? Nearest(target) : Vector3(GetTransform().localPosition),
                            SlideTime(kAnimTime, false), Ease::InCubic)
                         .SetDelay(0.5f);
    // The cells take the level-end colour at the same moment level play raises EventEndingLevelEnter.
    for (auto& [pos, view] : cellViewDic_) view->OnGameEndEnter();
}

CellView* GameView::GetCellView(IntVector2 cellPos) const {
    auto it = cellViewDic_.find(cellPos);
    return it == cellViewDic_.end() ? nullptr : it->second;
}

Pool& GameView::CellPool(bool multi) {
    // A reference to the array slot, so the pool made below is stored for the next call.
    Pool*& pool = cellPools_[multi ? 1 : 0];
    if (!pool)
        pool = GetGameObject()->AddComponent<Pool>([this, multi] {
            GameObject* go = GetScene().CreateObject(multi ? "Cell Multi" : "Cell", GetGameObject());
            CellView* cell = multi ? go->AddComponent<MultiCellView>(paths_, board_)
                                   : go->AddComponent<CellView>(paths_, board_);
            // Cells share one look by address, which leads them to the current shapes and palette
            // without copies.
            cell->SetLook(&cellLook_);
            return go;
        });
    return *pool;
}

CellView* GameView::TakeCellView(bool multi) {
    Shapes(); // built before a cell reads them
    GameObject* go = CellPool(multi).Take();
    CellView* v = go ? go->GetComponent<CellView>() : nullptr;
    // The view is readied here, before BuildCellViews places and initialises it.
    if (v) v->Take();
    return v;
}

void GameView::ReturnAllToPool() {
    // Given back last to first, so the next level takes them first to last, as they were made.
    for (Pool* pool : cellPools_) {
        if (!pool) continue;
        // A copy, so the walk does not depend on the pool's own list while objects are given back.
        const std::vector<GameObject*> taken = pool->Taken();
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            // The view cleans up before its object goes back and can be taken again.
            if (CellView* v = (*it)->GetComponent<CellView>()) v->Return();
            pool->Return(*it);
        }
    }
}

// ---- reward queue ----

void GameView::AddToRewardAnimStack(std::shared_ptr<RewardAnimation> anim) {
    // Only queues: the list is made on first use, entering the reward stage plays the front entry
    // and the updates play those after it.
    if (!rewardAnimationStack_)
        rewardAnimationStack_ = std::make_unique<BetterList<std::shared_ptr<RewardAnimation>>>();
    rewardAnimationStack_->Add(std::move(anim));
}

bool GameView::IsRewardAnimationComplete() const {
    // A queue that was never made counts as complete, as does an empty one.
    return !rewardAnimationStack_ || rewardAnimationStack_->size == 0;
}

void GameView::OnInitRewardEnter() {
    // Drops entries left from an earlier reward before new ones are played.
    if (rewardAnimationStack_) rewardAnimationStack_->Clear();
}

void GameView::OnWithinRewardEnter() {
    if (rewardAnimationStack_ && rewardAnimationStack_->size > 0 && (*rewardAnimationStack_)[0])
        (*rewardAnimationStack_)[0]->Play();
}

// Removes at most one entry per update and starts the next. With A, null, B queued, A's end
// removes A and plays nothing; the next update removes the null and plays B.
void GameView::OnWithinRewardUpdate() {
    auto& q = rewardAnimationStack_;
    if (!q || q->size == 0) return;
    // A null entry has nothing to wait for and falls through to removal.
    if ((*q)[0] && !(*q)[0]->IsComplete()) return;
    q->RemoveAt(0);
    if (q->size > 0 && (*q)[0]) (*q)[0]->Play();
}
