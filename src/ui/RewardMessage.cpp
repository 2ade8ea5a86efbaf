// The shared display of the reward announcements.
#include "ui/RewardMessage.h"

#include "engine/Tween.h"
#include "render/ShapeCatalogue.h"
#include "ui/RewardLayout.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

// Builds the banner once, hidden, and replays it for each announcement. Play clears the completion
// flag and starts a routine that asks the derived class for its line, refits the banner, fades the
// whole group in, holds it and fades it out. Awake must come before Play and FitBanner, which use
// the objects it creates.
void RewardMessage::Awake() {
    using namespace RewardLayout;
    RewardAnimation::Awake();
    UIRect* rect = gameObject()->GetComponent<UIRect>();
    (rect ? rect : gameObject()->AddComponent<UIRect>())->Stretch();
    _group = gameObject()->AddComponent<UIGroupAlpha>();
    _group->interactable = false;
    _group->alpha = 0;
    _banner = UIBuild::Panel(gameObject(), "Banner", 0, BANNER_HEIGHT, BANNER_OUTLINE, ORDER);
    _banner.fill->rectTransform()->anchoredPosition = {0, BANNER_Y};
    _label = UIBuild::Text(_banner.object, "Line", "", BANNER_FONT, UIBuild::COL::POSITIVE, ORDER + 3);
    FitBanner();
}

void RewardMessage::FitBanner() {
    using namespace RewardLayout;
    UIRect* canvas = gameObject()->GetComponent<UIRect>()->parentRect();
    const float canvasWidth = canvas ? canvas->size().x : BANNER_FULL_WIDTH;
    // A canvas 405 wide gives scale 1, height 80 and font 21. One 607.5 wide would give 1.5 but is
    // capped at 1.25, for height 100 and font 26.25.
    const float scale = std::min(canvasWidth / BANNER_FULL_WIDTH, BANNER_MAX_SCALE);
    const float height = BANNER_HEIGHT * scale, h = height * ShapeCatalogue::HalfCellHeight();
    const float tip = BANNER_OUTLINE * std::sqrt(2.0f);
    // The straight part: the whole width less the two points (h / 2 each) and the outline's tips.
    const float width =
        std::max(0.0f, std::min(canvasWidth - 2 * BANNER_MARGIN, BANNER_MAX_WIDTH) - h - 2 * tip);
    UIBuild::FitPanel(_banner, width, height);
    _label->fontSize = BANNER_FONT * scale;
    _label->rectTransform()->SetSize({width + h * BANNER_TEXT_INTO_POINTS, _label->fontSize * 1.4f});
}

void RewardMessage::Play() {
    _is_complete = false;
    StartRoutine(Display());
}

Routine RewardMessage::Display() {
    const Line line = Message();
    _label->SetTerm(line.term, line.params);
    // The canvas may have changed size since Awake, so the fit is repeated before the banner
    // becomes visible.
    FitBanner();
    Tweens::To([this] { return _group->alpha; }, [this](float a) { _group->alpha = a; }, 1.0f, FADE_TIME)
        .SetLink(this);
    // The tween runs alongside this routine, so waiting the same time lets the fade finish before
    // the hold begins. Without additional time the whole display lasts 0.45 + 3.6 + 0.45 = 4.5 s.
    co_await Wait::Seconds(FADE_TIME);
    co_await Wait::Seconds(SHOW_TIME);
    if (additional_time > 0) co_await Wait::Seconds(additional_time);
    Tweens::To([this] { return _group->alpha; }, [this](float a) { _group->alpha = a; }, 0.0f, FADE_TIME)
        .SetLink(this);
    co_await Wait::Seconds(FADE_TIME);
    _is_complete = true;
}
