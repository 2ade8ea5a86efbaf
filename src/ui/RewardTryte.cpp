// The tryte reward animation.
#include "ui/RewardTryte.h"

#include "core/GSM.h"
#include "engine/Camera.h"
#include "engine/Pool.h"
#include "progress/TryteManager.h"
#include "render/GridReference.h"
#include "ui/RewardLayout.h"
#include "ui/ScreenSpace.h"
#include "ui/TavoUIMeshTri.h"
#include "ui/UIBuild.h"
#include "ui/UICanvas.h"
#include "ui/UIRect.h"
#include "ui/UITryteCountViewNEW.h"

void RewardTryte::Awake() {
    RewardAnimation::Awake();
    // The same rectangle as the canvas, so a tryte's anchored position is its canvas position.
    UIRect* rect = gameObject()->GetComponent<UIRect>();
    (rect ? rect : gameObject()->AddComponent<UIRect>())->Stretch();
    for (Transform* t = transform().parent(); t && !_canvas; t = t->parent())
        _canvas = t->gameObject()->GetComponent<UICanvas>();
    if (!screenspace_grid) {
        screenspace_grid = gameObject()->AddComponent<GridReference>();
        screenspace_grid->grid_size = {4, 8};
    }
    FitGrid();
}

void RewardTryte::FitGrid() {
    if (!screenspace_grid || !_canvas) return;
    screenspace_grid->canvas_size = _canvas->rectTransform()->size();
    screenspace_grid->grid_to_screen_unit = _canvas->unitsPerWorld();
}

void RewardTryte::EnsurePool() {
    if (_pool) return;
    _pool = gameObject()->GetComponent<Pool>();
    if (!_pool) _pool = gameObject()->AddComponent<Pool>();
    _pool->SetFactory([this] { return MakeTryte(); });
}

void RewardTryte::Start() {
    EnsurePool();
    GSM::Instance()->GetState(GSM::GameState::Game).SubscribeExit(this, &RewardTryte::OnGameExit);
    _subscribed = true;
}

void RewardTryte::OnDestroy() {
    if (_subscribed && GSM::Exists())
        GSM::Instance()->GetState(GSM::GameState::Game).UnsubscribeExit(this, &RewardTryte::OnGameExit);
    RewardAnimation::OnDestroy();
}

GameObject* RewardTryte::MakeTryte() {
    TavoUIMeshTri* tri = UIBuild::Graphic<TavoUIMeshTri>(gameObject(), "Tryte", UIBuild::COL::POSITIVE,
                                                         RewardLayout::TRYTE_ORDER);
    tri->raycastTarget = false;
    tri->screenspace = true;
    tri->screenspace_grid = screenspace_grid;
    tri->tri_scale = RewardLayout::TRYTE_SCALE;
    return tri->gameObject();
}

void RewardTryte::OnGameExit() {
    ReturnAll();
    if (tryte_count_view && tryte_count_view->IsShown()) tryte_count_view->Hide();
    // Cut short: the trytes still in flight are owned already and show at once.
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
}

void RewardTryte::ReturnAll() {
    for (int i = 0; i < _tryte_transforms.size; ++i) Tweens::Kill(_tryte_transforms[i]);
    if (_pool) _pool->ReturnAll();
    _tryte_transforms.Clear();
}

Vector3 RewardTryte::CollectPosition() const {
    if (!collect_target) return Vector3::zero();
    Vector3 local = transform().InverseTransformPoint(collect_target->WorldCentre());
    local.z = 0;
    return local;
}

void RewardTryte::FlyTo(TavoUIMeshTri* tryte, Vector3 to, Ease ease) const {
    UIRect* rect = tryte->rectTransform();
    Tweens::To([rect] { return Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0); },
               [rect](Vector3 p) {
                   rect->anchoredPosition = {p.x, p.y};
               },
               to, FLY_TIME)
        .SetEase(ease)
        .SetId(tryte)
        .SetLink(tryte->gameObject());
}

void RewardTryte::Play() {
    using namespace RewardLayout;
    _completed_animation = false;
    _reward_count = CurrentRewardCount();
    EnsurePool();
    FitGrid();
    Camera* cam = ScreenSpace::GameCamera();
    const Vector3 start = cam ? cam->ViewportToWorldPoint({1.2f, 0.5f, 0}) : Vector3(10, 0, 0);
    _offscreen_position = screenspace_grid->WorldToScreen(start);

    ReturnAll();
    _onscreen_positions.Clear();
    for (int i = 0; i < _reward_count; ++i) {
        GameObject* go = _pool->Take(&transform());
        TavoUIMeshTri* tri = go ? go->GetComponent<TavoUIMeshTri>() : nullptr;
        if (!tri) break;
        tri->rectTransform()->anchoredPosition = {_offscreen_position.x, _offscreen_position.y};
        tri->rectTransform()->ApplyLayout();
        tri->transform().localRotation = Quaternion();
        tri->SetAllDirty();
        _tryte_transforms.Add(tri);
        const float x = ROW_CENTRE_X - ROW_STEP / 2 * float(_reward_count - 1) + ROW_STEP * float(i);
        _onscreen_positions.Add(screenspace_grid->GridToScreen({x, ROW_Y}));
    }
    StartRoutine(wait());
}

Routine RewardTryte::wait() {
    const int count = _tryte_transforms.size;
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(SPAWN_INTERVAL);
        TavoUIMeshTri* tryte = _tryte_transforms[i];
        FlyTo(tryte, _onscreen_positions[i], Ease::OutCubic);
        Tweens::RotateBy(tryte->transform(), {0, 0, TURN_DEGREES}, FLY_TIME)
            .SetEase(Ease::InOutQuad)
            .SetId(tryte)
            .SetLink(tryte->gameObject());
    }
    co_await Wait::Seconds(FLY_TIME);
    if (tryte_count_view) tryte_count_view->Show();
    co_await Wait::Seconds(FLY_TIME);
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(SPAWN_INTERVAL);
        TavoUIMeshTri* tryte = _tryte_transforms[i];
        FlyTo(tryte, CollectPosition(), Ease::InOutQuad);
        Tweens::RotateBy(tryte->transform(), {0, 0, TURN_DEGREES}, FLY_TIME)
            .SetEase(Ease::InOutQuad)
            .SetId(tryte)
            .SetLink(tryte->gameObject())
            // Gone into the count as it lands, so the count it steps is never hidden under it.
            .OnComplete([this, tryte] {
                tryte->gameObject()->SetActive(false);
                EventOnTryteTweenFinished.Invoke();
            });
    }
    co_await Wait::Seconds(LINGER_TIME);
    if (tryte_count_view) tryte_count_view->Hide();
    ReturnAll();
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
    _completed_animation = true;
}
