// The tryte reward animation.
#include "ui/RewardTryte.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Pool.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/UtilShape.h"
#include "ui/ScreenSpace.h"
#include "ui/UITryteCountViewNEW.h"

namespace {
// The tryte's radius as a fraction of the view height.
constexpr float TRYTE_SIZE = 0.03f;

} // namespace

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
    RewardStep::OnDestroy();
}

GameObject* RewardTryte::MakeTryte() {
    GameObject* go = scene().CreateObject("Tryte", gameObject());
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->material = Material::AlphaBlended;
    r->sortingOrder = SORTING_ORDER;
    Mesh& mesh = *r->mesh;
    UtilShape::BuildCircle(Vector3::zero(), Quaternion(), Vector3::one(), 1, 3, 0, mesh.vertices,
                           mesh.triangles);
    const Color colour = GameView::Exists()
                             ? GameView::Instance()->currentPalette.GetCellColour(CellType::TYPE1)
                             : Color::white();
    mesh.colors.assign(mesh.vertices.size(), colour);
    return go;
}

void RewardTryte::OnGameExit() {
    ReturnAll();
    // Cut short: the trytes still in flight are owned already and show at once.
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
}

void RewardTryte::ReturnAll() {
    if (_pool) _pool->ReturnAll();
    _tryte_transforms.Clear();
}

void RewardTryte::Play() {
    _completed_animation = false;
    _reward_count = CurrentRewardCount();
    EnsurePool();
    _offscreen_position = ScreenSpace::ViewportToWorld({1.2f, 0.5f});
    Camera* cam = ScreenSpace::GameCamera();
    const float scale = cam ? cam->orthographicSize * 2 * TRYTE_SIZE : 0.3f;

    ReturnAll();
    _onscreen_positions.Clear();
    for (int i = 0; i < _reward_count; ++i) {
        GameObject* go = _pool->Take(&transform());
        if (!go) break;
        Transform& t = go->transform;
        t.localPosition = _offscreen_position;
        t.localRotation = Quaternion();
        t.localScale = {scale, scale, 1};
        _tryte_transforms.Add(&t);
        // Grid column x of a 4 x 8 grid over the view, row 3.5 (the middle row line).
        const float x = 1.5f - 0.375f * float(_reward_count - 1) + 0.75f * float(i);
        _onscreen_positions.Add(
            ScreenSpace::ViewportToWorld({(x + 0.5f) / 4.0f, 1.0f - (3.5f + 0.5f) / 8.0f}));
    }
    StartRoutine(wait());
}

Routine RewardTryte::wait() {
    const int count = _tryte_transforms.size;
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(SPAWN_INTERVAL);
        Transform& t = *_tryte_transforms[i];
        Tweens::Move(t, _onscreen_positions[i], FLY_TIME).SetEase(Ease::OutCubic);
        Tweens::RotateBy(t, {0, 0, TURN_DEGREES}, FLY_TIME).SetEase(Ease::InOutQuad);
    }
    co_await Wait::Seconds(FLY_TIME);
    if (tryte_count_view) tryte_count_view->Show();
    co_await Wait::Seconds(FLY_TIME);
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(SPAWN_INTERVAL);
        Transform& t = *_tryte_transforms[i];
        const Vector3 target = tryte_count_view ? tryte_count_view->CollectPoint() : Vector3::zero();
        Tweens::Move(t, target, FLY_TIME).SetEase(Ease::InOutQuad);
        Tweens::RotateBy(t, {0, 0, TURN_DEGREES}, FLY_TIME)
            .SetEase(Ease::InOutQuad)
            .SetLink(this)
            .OnComplete([this] { EventOnTryteTweenFinished.Invoke(); });
    }
    co_await Wait::Seconds(LINGER_TIME);
    if (tryte_count_view) tryte_count_view->Hide();
    ReturnAll();
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
    _completed_animation = true;
}
