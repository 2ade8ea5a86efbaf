// Board view: level slides, screen slides, cell view placement, palette switching and the reward queue.
#include "render/GameView.h"

#include "board/GameBoard.h"
#include "core/GSM.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "render/CellView.h"
#include "render/MultiCellView.h"
#include "render/PaletteFile.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"

#include <algorithm>

namespace {
Vector3 Nearest(Vector3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), v.z};
}
TavoGrid* Grid() {
    return TavoGrid::Instance();
}
} // namespace

void GameView::Init() {
    _half_cell_height = ShapeCatalogue::HalfCellHeight();
    if (avaliablePalettes.empty()) avaliablePalettes = PaletteFile::Load(PaletteFile::DefaultPath());
}

void GameView::Start() {
    _swipe_animation_active = Prefs::GetInt(KEY_SWIPE_ANIMATION, 1) != 0;
    Shapes();
    ShowColourPalette(RenderHooks::Get().PaletteId());
    EventState* game = RenderHooks::Get().GameState();
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void GameView::OnDestroy() {
    MonoSingleton<GameView>::OnDestroy();
    _CellPools[0] = _CellPools[1] = nullptr;
    _CellViewDic.clear();
}

ShapeCatalogue& GameView::Shapes() {
    if (!_Shapes.IsInit()) {
        _Shapes.InitShapes(Display::width(), Display::height());
        _Shapes.RebuildMeshes(currentPalette);
    }
    return _Shapes;
}

float GameView::SlideTime(float base, bool firstBootDoubles) const {
    if (!_swipe_animation_active) return 0;
    return firstBootDoubles && RenderHooks::Get().IsFirstBoot() ? 2 * base : base;
}

void GameView::SetSwipeAnimation(bool set) {
    Prefs::SetInt(KEY_SWIPE_ANIMATION, set ? 1 : 0);
    _swipe_animation_active = Prefs::GetInt(KEY_SWIPE_ANIMATION, 1) != 0;
}

void GameView::SetColourPalette(int p) {
    ShowColourPalette(p);
    RenderHooks::Get().SetPaletteId(selected_palette_id);
}

void GameView::ShowColourPalette(int p) {
    if (avaliablePalettes.empty()) {
        Log::Error("No palettes available; the built-in palette is used.");
        avaliablePalettes.push_back(TavoPalette::Fallback());
    }
    selected_palette_id = std::clamp(p, 0, int(avaliablePalettes.size()) - 1);
    currentPalette = avaliablePalettes[size_t(selected_palette_id)];
    Camera* cam = GSM::Exists() ? GSM::Instance()->cam_game : nullptr;
    if (!cam && TavoGrid::Exists()) cam = TavoGrid::Instance()->GetCamera();
    if (cam) cam->backgroundColor = currentPalette.GetBackgroundColour();
    Shapes().RebuildMeshes(currentPalette);
    EventPaletteSwapped.Invoke();
    // The cells in play recolour themselves; pooled ones are built anew when taken.
    for (Pool* pool : _CellPools)
        if (pool)
            for (GameObject* go : pool->taken())
                if (CellView* v = go->GetComponent<CellView>()) v->OnPaletteSwapped();
}

// ---- slides ----

Tween GameView::MoveTo(Vector3 target, float duration, Ease ease) {
    return Tweens::Move(transform(), target, duration).SetEase(ease);
}

void GameView::SetPosition(Vector3 targetPos) {
    transform().localPosition = Nearest(targetPos);
}

void GameView::SetPosition(Vector3 targetPos, Vector3 offset) {
    transform().localPosition = Nearest(targetPos) + offset;
}

void GameView::Animate(AnimateDir animate_direction, bool anim_in, std::function<void()> on_complete) {
    Vector3 target;
    switch (animate_direction) {
    case AnimateDir::Up:
        target = Grid()->ScreenToWorld({0, 2, 0});
        break;
    case AnimateDir::Down:
        target = Grid()->ScreenToWorld({0, -2, 0});
        break;
    case AnimateDir::Left:
        target = Grid()->ScreenToWorld({-2, 0, 0});
        break;
    case AnimateDir::Right:
        target = Grid()->ScreenToWorld({2, 0, 0});
        break;
    case AnimateDir::None:
        target = Vector3::zero();
        break;
    }
    Animate(target, anim_in, std::move(on_complete));
}

void GameView::Animate(Vector3 target_pos, bool anim_in, std::function<void()> on_complete) {
    _EndingTweener =
        MoveTo(Nearest(target_pos), SlideTime(_AnimTimeUI, true), anim_in ? Ease::InCubic : Ease::OutCubic)
            .SetLink(this)
            .OnComplete([this, done = std::move(on_complete)] {
                if (done)
                    done();
                else
                    EventUIAnimationComplete.Invoke();
            });
    _PrevLevelSize = Grid()->GridSize();
}

bool GameView::IsInitAnimationFinished() const {
    if (!_InitTweener.IsActive()) return true;
    return _InitTweener.Duration() - _InitTweener.Elapsed() <= _init_anim_finished_adjust;
}

bool GameView::IsLevelEndingAnimationFinished() const {
    return !_EndingTweener.IsActive();
}

void GameView::SlideIn() {
    EventSlideIn.Invoke();
    IntVector2 size = Grid()->GridSize();
    Vector3 s = Grid()->ScreenToWorld({2, 0, 0});
    float a = Mathf::Round(s.x), b = Mathf::Round(s.y);
    if (_PrevLevelSize == IntVector2(0, 0)) _PrevLevelSize = size;
    float x = a + (((size.x ^ _PrevLevelSize.x) & 1) ? 0.5f : 0.0f);
    float y = b + (((size.y ^ _PrevLevelSize.y) & 1) ? 0.5f : 0.0f);
    _InitTweener.Kill();
    const float time = SlideTime(_AnimTime, true);
    if (time <= 0) {
        // Home at once: a tween made after this frame's tweens ran would show the board away for a frame.
        transform().localPosition = Grid()->ScreenToWorld({0, 0, 0});
        _InitTweener = Tween();
    } else {
        transform().localPosition = {x + 1, y, s.z};
        _InitTweener = MoveTo(Grid()->ScreenToWorld({0, 0, 0}), time, Ease::OutCubic);
    }
    _PrevLevelSize = size;
}

// ---- level play ----

void GameView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    _PrevLevelSize = Grid()->GridSize();
    ReturnAllToPool();
    _StageBinding.Forget();
    EventState* ending = hooks.Stage(GameStage::EndingLevel);
    _StageBinding.Bind(ending, StateBinding::On::Enter, [this] { OnEndingLevelEnter(); });
    _StageBinding.Bind(ending, StateBinding::On::Exit, [this] { OnEndingLevelExit(); });
    _StageBinding.Bind(hooks.Stage(GameStage::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitRewardEnter(); });
    EventState* reward = hooks.Stage(GameStage::WithinRewardTryte);
    _StageBinding.Bind(reward, StateBinding::On::Enter, [this] { OnWithinRewardEnter(); });
    _StageBinding.Bind(reward, StateBinding::On::Update, [this] { OnWithinRewardUpdate(); });
}

void GameView::OnGameExit() {
    _StageBinding.Forget();
    ReturnAllToPool();
    _CellViewDic.clear();
}

void GameView::OnEndingLevelExit() {
    ReturnAllToPool();
    _CellViewDic.clear();
}

void GameView::OnLevelLoaded() {
    _cached_taken_cells.clear();
    _CellViewDic.clear();
    const GameBoard* board = GameBoard::Instance();
    for (int y = 0; y < board->SizeY(); ++y)
        for (int x = 0; x < board->SizeX(); ++x)
            if (board->GetCellType(x, y) != CellType::NULL_) _cached_taken_cells.insert({x, y});
    _cells_built_early = !_swipe_animation_active;
    if (_cells_built_early) BuildCellViews();
    SlideIn();
}

void GameView::OnLevelLoadedRewardTryte() {
    _cached_taken_cells.clear();
    SlideIn();
}

void GameView::OnLevelLoaded1() {
    if (_cells_built_early) {
        _cells_built_early = false;
        return;
    }
    BuildCellViews();
}

void GameView::BuildCellViews() {
    _CellViewDic.clear();
    const GameBoard* board = GameBoard::Instance();
    _CellViewDic.reserve(size_t(std::max(0, board->SizeX() * board->SizeY())));
    for (int y = 0; y < board->SizeY(); ++y)
        for (int x = 0; x < board->SizeX(); ++x) {
            const BoardCell& def = board->GetCell({x, y});
            bool multi = def.type == CellType::MULTI;
            CellView* view = TakeCellView(multi);
            view->transform().localPosition =
                Grid()->GridToWorld(x, y) + (multi ? Vector3(0, 0, -0.5f) : Vector3());
            view->InitView(def, {x, y});
            _CellViewDic[{x, y}] = view;
        }
}

void GameView::OnEndingLevelEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    Vector3 target = Grid()->ScreenToWorld({-2, 0, 0});
    if (!hooks.HasNextLevel() && !hooks.IsRewardingTryte()) target = Grid()->ScreenToWorld({2, 0, 0});
    // Without slides the solved board stays until what comes next replaces it.
    _EndingTweener = MoveTo(_swipe_animation_active ? Nearest(target) : Vector3(transform().localPosition),
                            SlideTime(_AnimTime, false), Ease::InCubic)
                         .SetDelay(0.5f);
    // The cells take the level-end colour at the same moment level play raises EventEndingLevelEnter.
    for (auto& [pos, view] : _CellViewDic) view->OnGameEndEnter();
}

CellView* GameView::GetCellView(IntVector2 a_CellPos) const {
    auto it = _CellViewDic.find(a_CellPos);
    return it == _CellViewDic.end() ? nullptr : it->second;
}

Pool& GameView::CellPool(bool multi) {
    Pool*& pool = _CellPools[multi ? 1 : 0];
    if (!pool)
        pool = gameObject()->AddComponent<Pool>([this, multi] {
            GameObject* go = scene().CreateObject(multi ? "Cell Multi" : "Cell", gameObject());
            CellView* cell = multi ? go->AddComponent<MultiCellView>() : go->AddComponent<CellView>();
            cell->SetLook(&_CellLook);
            return go;
        });
    return *pool;
}

CellView* GameView::TakeCellView(bool multi) {
    Shapes(); // built before a cell reads them
    GameObject* go = CellPool(multi).Take();
    CellView* v = go ? go->GetComponent<CellView>() : nullptr;
    if (v) v->Take();
    return v;
}

void GameView::ReturnAllToPool() {
    // Given back last to first, so the next level takes them first to last, as they were made.
    for (Pool* pool : _CellPools) {
        if (!pool) continue;
        const std::vector<GameObject*> taken = pool->taken();
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            if (CellView* v = (*it)->GetComponent<CellView>()) v->Return();
            pool->Return(*it);
        }
    }
}

// ---- reward queue ----

void GameView::AddToRewardAnimStack(std::shared_ptr<RewardAnimation> anim) {
    if (!_reward_animation_stack)
        _reward_animation_stack = std::make_unique<BetterList<std::shared_ptr<RewardAnimation>>>();
    _reward_animation_stack->Add(std::move(anim));
}

bool GameView::IsRewardAnimationComplete() const {
    return !_reward_animation_stack || _reward_animation_stack->size == 0;
}

void GameView::OnInitRewardEnter() {
    if (_reward_animation_stack) _reward_animation_stack->Clear();
}

void GameView::OnWithinRewardEnter() {
    if (_reward_animation_stack && _reward_animation_stack->size > 0 && (*_reward_animation_stack)[0])
        (*_reward_animation_stack)[0]->Play();
}

void GameView::OnWithinRewardUpdate() {
    auto& q = _reward_animation_stack;
    if (!q || q->size == 0) return;
    if ((*q)[0] && !(*q)[0]->IsComplete()) return;
    q->RemoveAt(0);
    if (q->size > 0 && (*q)[0]) (*q)[0]->Play();
}
