// The shared display of the reward announcements.
#include "ui/RewardMessage.h"

#include "engine/Tween.h"
#include "render/ShapeCatalogue.h"
#include "ui/CellButtonMesh.h"
#include "ui/RewardLayout.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

// Builds a transparent group holding one hexagon banner and its text line, and plays the
// announcement as a timed routine. Play starts Display, which asks the subclass's Message for the
// term, refits the banner to the canvas, then fades the group in and out. Play and FitBanner use
// the banner, label and group made in Awake, so Awake must have run first.
void RewardMessage::Awake() {
    using namespace RewardLayout;
    RewardAnimation::Awake();
    UIRect* rect = GetGameObject()->GetComponent<UIRect>();
    (rect ? rect : GetGameObject()->AddComponent<UIRect>())->Stretch();
    group_ = GetGameObject()->AddComponent<UIGroupAlpha>();
    group_->interactable = false;
    group_->alpha = 0;
    banner_ = UIBuild::Panel(GetGameObject(), "Banner", 0, kBannerHeight, kBannerOutline, kOrder);
    banner_.fill->RectTransform()->anchoredPosition = {0, kBannerY};
    label_ = UIBuild::Text(banner_.object, "Line", "", kBannerFont, UIBuild::COL::POSITIVE, kOrder + 3);
    FitBanner();
}

void RewardMessage::FitBanner() {
    using namespace RewardLayout;
    UIRect* canvas = GetGameObject()->GetComponent<UIRect>()->ParentRect();
    const float canvasWidth = canvas ? canvas->size().x : kBannerFullWidth;
    // On a canvas 324 units wide the scale is 0.8, so the banner's height is 64 before the
    // half-cell factor and the font 16.8. From 506.25 units upward the scale stays at 1.25.
    const float scale = std::min(canvasWidth / kBannerFullWidth, kBannerMaxScale);
    const float height = kBannerHeight * scale, h = height * ShapeCatalogue::HalfCellHeight();
    const float tip = kBannerOutline * std::sqrt(2.0f);
    // The straight part: the whole width less the two points (h / 2 each) and the outline's tips.
    const float width =
        std::max(0.0f, std::min(canvasWidth - 2 * kBannerMargin, kBannerMaxWidth) - h - 2 * tip);
    UIBuild::FitPanel(banner_, width, height);
    label_->fontSize = kBannerFont * scale;
    label_->RectTransform()->SetSize({width + h * kBannerTextIntoPoints, label_->fontSize * 1.4f});
}

void RewardMessage::Play() {
    isComplete_ = false;
    StartRoutine(Display());
}

Routine RewardMessage::Display() {
    const Line line = Message();
    label_->SetTerm(line.term, line.params);
    FitBanner();
    Tweens::To([this] { return group_->alpha; }, [this](float a) { group_->alpha = a; }, 1.0f, kFadeTime)
        .SetLink(this);
    // The tween runs beside the routine, so its length is waited out here before the show time
    // starts counting.
    co_await Wait::Seconds(kFadeTime);
    co_await Wait::Seconds(kShowTime);
    if (additionalTime > 0) co_await Wait::Seconds(additionalTime);
    Tweens::To([this] { return group_->alpha; }, [this](float a) { group_->alpha = a; }, 0.0f, kFadeTime)
        .SetLink(this);
    co_await Wait::Seconds(kFadeTime);
    // Set only after the fade-out, so the step does not count as complete while its banner is
    // still in view.
    isComplete_ = true;
}
