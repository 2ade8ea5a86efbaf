// The level hint's fades, bound to the Game state and level play's stages.
#include "ui/LevelHint.h"

#include "core/ScreenStack.h"
#include "render/RenderHooks.h"
#include "ui/UIText.h"

// Fades a label in for one level and out again. Entering Game subscribes to the play stages; the
// within-level stage checks the selection and starts the fade in, and the ending stage or leaving
// Game starts the fade out. active_ links the two halves.
void LevelHint::Awake() {
    label_ = GetGameObject()->GetComponent<UIText>();
    EventState& game = ScreenStack::Instance()->GetState("Game");
    game.SubscribeEnter(this, &LevelHint::OnGameEnter);
    game.SubscribeExit(this, &LevelHint::OnLeave);
}

void LevelHint::Start() {
    if (label_) label_->alpha = 0;
}

void LevelHint::OnDestroy() {
    if (!ScreenStack::Exists()) return;
    EventState& game = ScreenStack::Instance()->GetState("Game");
    game.UnsubscribeEnter(this, &LevelHint::OnGameEnter);
    game.UnsubscribeExit(this, &LevelHint::OnLeave);
}

void LevelHint::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe on every entry.
    if (EventState* within = RenderHooks::Get().Stage(PlayPhase::WithinLevel))
        within->SubscribeEnter(this, &LevelHint::OnWithinLevel);
    if (EventState* ending = RenderHooks::Get().Stage(PlayPhase::EndingLevel))
        ending->SubscribeEnter(this, &LevelHint::OnLeave);
}

void LevelHint::OnWithinLevel() {
    // An unset question counts as no, so the hint stays hidden until all three are wired.
    const bool here = selectedStage && selectedLevel && isCampaign && selectedStage() == stageID &&
                      selectedLevel() == levelID && isCampaign();
    if (!here) return;
    active_ = true;
    Fade(1);
}

void LevelHint::OnLeave() {
    // The level's end and the Game exit can both arrive; the second finds active_ false and does
    // not restart the fade.
    if (!active_) return;
    active_ = false;
    Fade(0);
}

void LevelHint::Fade(float to) {
    if (!label_) return;
    // The old tween must stop first, or two would write alpha. The new one reads the current
    // alpha, so a fade in cut at 0.4 goes from 0.4 to 0.
    tween_.Kill();
    tween_ =
        Tweens::To([this] { return label_->alpha; }, [this](float a) { label_->alpha = a; }, to, kFadeTime)
            .SetLink(this);
}
