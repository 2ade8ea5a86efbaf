// The tryte reward animation.
#include "ui/RewardTryte.h"

#include "core/ScreenStack.h"
#include "engine/Camera.h"
#include "engine/Pool.h"
#include "progress/TryteManager.h"
#include "render/GridReference.h"
#include "ui/RewardLayout.h"
#include "ui/ScreenSpace.h"
#include "ui/TriangleIconMesh.h"
#include "ui/TryteCountPanel.h"
#include "ui/UIBuild.h"
#include "ui/UICanvas.h"
#include "ui/UIRect.h"

// Flies the set's trytes from right of the view into a centred row, then on into the count panel.
// Awake finds the canvas and grid, Play takes a pooled triangle for each tryte and works out its
// place in the row, and GetWait runs the timed flights and raises the event as each one lands.
// Triangles and row positions sit in two lists that share their indices. Both the routine's end
// and leaving the Game state return the triangles and have TryteManager show the credited trytes.
void RewardTryte::Awake() {
    RewardAnimation::Awake();
    // The same rectangle as the canvas, so a tryte's anchored position is its canvas position.
    UIRect* rect = GetGameObject()->GetComponent<UIRect>();
    (rect ? rect : GetGameObject()->AddComponent<UIRect>())->Stretch();
    for (Transform* t = GetTransform().Parent(); t && !canvas_; t = t->Parent())
        canvas_ = t->GetGameObject()->GetComponent<UICanvas>();
    if (!screenspaceGrid) {
        screenspaceGrid = GetGameObject()->AddComponent<GridReference>();
        screenspaceGrid->gridSize = {4, 8};
    }
    FitGrid();
}

void RewardTryte::FitGrid() {
    if (!screenspaceGrid || !canvas_) return;
    screenspaceGrid->canvasSize = canvas_->RectTransform()->size();
    screenspaceGrid->gridToScreenUnit = canvas_->UnitsPerWorld();
}

void RewardTryte::EnsurePool() {
    if (pool_) return;
    pool_ = GetGameObject()->GetComponent<Pool>();
    if (!pool_) pool_ = GetGameObject()->AddComponent<Pool>();
    pool_->SetFactory([this] { return MakeTryte(); });
}

void RewardTryte::Start() {
    EnsurePool();
    ScreenStack::Instance()->GetState("Game").SubscribeExit(this, &RewardTryte::OnGameExit);
    subscribed_ = true;
}

void RewardTryte::OnDestroy() {
    // Without a Start there is no subscription to undo, and the screen stack may already be gone.
    if (subscribed_ && ScreenStack::Exists())
        ScreenStack::Instance()->GetState("Game").UnsubscribeExit(this, &RewardTryte::OnGameExit);
    RewardAnimation::OnDestroy();
}

GameObject* RewardTryte::MakeTryte() {
    TriangleIconMesh* tri = UIBuild::Graphic<TriangleIconMesh>(
        GetGameObject(), "Tryte", UIBuild::COL::POSITIVE, RewardLayout::kTryteOrder);
    tri->raycastTarget = false;
    tri->screenspace = true;
    tri->screenspaceGrid = screenspaceGrid;
    tri->triScale = RewardLayout::kTryteScale;
    return tri->GetGameObject();
}

void RewardTryte::OnGameExit() {
    ReturnAll();
    // The exit also comes when no reward is playing, so the panel is hidden only if it is shown.
    if (tryteCountView && tryteCountView->IsShown()) tryteCountView->Hide();
    // Cut short: the trytes still in flight are owned already and show at once.
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
}

void RewardTryte::ReturnAll() {
    // The triangle is the id that its flight and turn tweens were given, so this stops both before
    // the triangle goes back to the pool.
    for (int i = 0; i < tryteTransforms_.size; ++i) Tweens::Kill(tryteTransforms_[i]);
    if (pool_) pool_->ReturnAll();
    tryteTransforms_.Clear();
}

Vector3 RewardTryte::CollectPosition() const {
    if (!collectTarget) return Vector3::Zero();
    Vector3 local = GetTransform().InverseTransformPoint(collectTarget->WorldCentre());
    local.z = 0;
    return local;
}

void RewardTryte::FlyTo(TriangleIconMesh* tryte, Vector3 to, Ease ease) const {
    UIRect* rect = tryte->RectTransform();
    // Both lambdas hold a bare pointer to the rect; the link to its object keeps the tween from
    // outliving it.
    Tweens::To([rect] { return Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0); },
               [rect](Vector3 p) {
                   rect->anchoredPosition = {p.x, p.y};
               },
               to, kFlyTime)
        .SetEase(ease)
        .SetId(tryte)
        .SetLink(tryte->GetGameObject());
}

void RewardTryte::Play() {
    using namespace RewardLayout;
    completedAnimation_ = false;
    rewardCount_ = CurrentRewardCount();
    EnsurePool();
    FitGrid();
    Camera* cam = ScreenSpace::GameCamera();
    // Viewport x 1.2 lies a fifth of the view's width past the right edge. Without a camera a
    // fixed world point is used instead.
    const Vector3 start = cam ? cam->ViewportToWorldPoint({1.2f, 0.5f, 0}) : Vector3(10, 0, 0);
    offscreenPosition_ = screenspaceGrid->WorldToScreen(start);

    // Both lists are emptied together before they are refilled, which keeps their indices matched
    // when the animation is played again.
    ReturnAll();
    onscreenPositions_.Clear();
    for (int i = 0; i < rewardCount_; ++i) {
        GameObject* go = pool_->Take(&GetTransform());
        TriangleIconMesh* tri = go ? go->GetComponent<TriangleIconMesh>() : nullptr;
        if (!tri) break;
        tri->RectTransform()->anchoredPosition = {offscreenPosition_.x, offscreenPosition_.y};
        tri->RectTransform()->ApplyLayout();
        // A played triangle has been turned twice by kTurnDegrees, so a reused one would otherwise
        // start askew.
        tri->GetTransform().localRotation = Quaternion();
        tri->SetAllDirty();
        tryteTransforms_.Add(tri);
        // Three trytes stand at columns 0.75, 1.5 and 2.25, two at 1.125 and 1.875, so the row
        // stays centred on 1.5 for each count.
        const float x = kRowCentreX - kRowStep / 2 * float(rewardCount_ - 1) + kRowStep * float(i);
        onscreenPositions_.Add(screenspaceGrid->GridToScreen({x, kRowY}));
    }
    StartRoutine(GetWait());
}

Routine RewardTryte::GetWait() {
    const int count = tryteTransforms_.size;
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(kSpawnInterval);
        TriangleIconMesh* tryte = tryteTransforms_[i];
        FlyTo(tryte, onscreenPositions_[i], Ease::OutCubic);
        Tweens::RotateBy(tryte->GetTransform(), {0, 0, kTurnDegrees}, kFlyTime)
            .SetEase(Ease::InOutQuad)
            .SetId(tryte)
            .SetLink(tryte->GetGameObject());
    }
    // Counted from the last launch, so the whole row has arrived when the panel opens. With three
    // trytes the launches come at 0.2, 0.4 and 0.6 s and the panel at 1.55 s; the first tryte
    // leaves the row at 2.7 s.
    co_await Wait::Seconds(kFlyTime);
    if (tryteCountView) tryteCountView->Show();
    co_await Wait::Seconds(kFlyTime);
    for (int i = 0; i < count; ++i) {
        co_await Wait::Seconds(kSpawnInterval);
        TriangleIconMesh* tryte = tryteTransforms_[i];
        // The target is read as each tryte leaves, so a panel that has moved in the meantime is
        // still met, though not one that moves during the flight.
        FlyTo(tryte, CollectPosition(), Ease::InOutQuad);
        Tweens::RotateBy(tryte->GetTransform(), {0, 0, kTurnDegrees}, kFlyTime)
            .SetEase(Ease::InOutQuad)
            .SetId(tryte)
            .SetLink(tryte->GetGameObject())
            // Gone into the count as it lands, so the count it steps is never hidden under it.
            .OnComplete([this, tryte] {
                tryte->GetGameObject()->SetActive(false);
                eventOnTryteTweenFinished.Invoke();
            });
    }
    // This too counts from the last launch: 0.95 s of the 1.9 s is that tryte's flight, and the
    // rest keeps the final count in view. A linger shorter than the flight would return the tryte
    // before it lands.
    co_await Wait::Seconds(kLingerTime);
    if (tryteCountView) tryteCountView->Hide();
    ReturnAll();
    if (TryteManager::Exists()) TryteManager::Instance()->ShowCreditedTrytes();
    completedAnimation_ = true;
}
