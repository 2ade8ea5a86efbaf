// The level hint's fades, bound to the Game state and level play's stages.
#include "ui/UILevelWidgetNEW.h"

#include "core/GSM.h"
#include "render/RenderHooks.h"
#include "ui/UIText.h"

// Shows a hint label while its level is being played. Awake binds to the Game state, each entry to
// that state binds to the level stages, and those events fade the label in or out through one
// tween. _Active records whether the hint is showing, so a leave event without a matching start
// does nothing.
void UILevelWidgetNEW::Awake() {
    _label = gameObject()->GetComponent<UIText>();
    EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
    game.SubscribeEnter(this, &UILevelWidgetNEW::OnGameEnter);
    game.SubscribeExit(this, &UILevelWidgetNEW::OnLeave);
}

void UILevelWidgetNEW::Start() {
    if (_label) _label->alpha = 0;
}

void UILevelWidgetNEW::OnDestroy() {
    if (!GSM::Exists()) return;
    EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
    game.UnsubscribeEnter(this, &UILevelWidgetNEW::OnGameEnter);
    game.UnsubscribeExit(this, &UILevelWidgetNEW::OnLeave);
}

void UILevelWidgetNEW::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe on every entry.
    if (EventState* within = RenderHooks::Get().Stage(GameStage::WithinLevel))
        within->SubscribeEnter(this, &UILevelWidgetNEW::OnWithinLevel);
    if (EventState* ending = RenderHooks::Get().Stage(GameStage::EndingLevel))
        ending->SubscribeEnter(this, &UILevelWidgetNEW::OnLeave);
}

void UILevelWidgetNEW::OnWithinLevel() {
    // The three functions are tested before being called, since calling an empty std::function
    // throws.
    const bool here = selectedStage && selectedLevel && isCampaign && selectedStage() == stageID &&
                      selectedLevel() == levelID && isCampaign();
    if (!here) return;
    _Active = true;
    Fade(1);
}

void UILevelWidgetNEW::OnLeave() {
    // Both the level's end and the Game state's exit arrive here; the first starts the fade and a
    // second is ignored.
    if (!_Active) return;
    _Active = false;
    Fade(0);
}

void UILevelWidgetNEW::Fade(float to) {
    if (!_label) return;
    // The running fade is stopped first so that two tweens do not write the same alpha; the new
    // one starts from the value reached.
    _tween.Kill();
    _tween =
        Tweens::To([this] { return _label->alpha; }, [this](float a) { _label->alpha = a; }, to, _FadeTime)
            .SetLink(this);
}
