// The pause corner button and the pause panel.
#include "flow/PausePanel.h"

#include "core/ScreenStack.h"
#include "flow/PauseLayout.h"
#include "flow/PauseTitle.h"
#include "flow/PlayerTools.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "flow/StatePause.h"
#include "render/GameView.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/MuteIconMesh.h"
#include "ui/PanelSlide.h"
#include "ui/TavoBorder.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"
#include "ui/UndoIconMesh.h"

#include <algorithm>

namespace {
using namespace PauseLayout;

// Builds one screen canvas holding a corner group (pause and undo buttons) and a sliding pause
// panel, then drives both from state events. Entering the game state brings the corner up dim, the
// level's stages turn it live or dim again, and a reward or leaving the level hides it. Show, Dim
// and Hide record the wanted look in shown_ and the group's interactable flag, then all go through
// Fade, which runs one tween on the group's alpha. The panel's content is switched on at pause
// entry and off once the slide reports that it has gone. Init must build before it binds, because
// the handlers use the built objects unchecked.
void Place(GameObject* object, Vector2 at) {
    UIRect* r = object->GetComponent<UIRect>();
    r->anchoredPosition = at;
    r->ApplyLayout();
}

// The width comes from the layout item and the height is fixed at 0.6. The size is set before
// Place, so the layout pass there already works with it.
UIText* Text(GameObject* parent, const Item& item, float font, int order) {
    UIText* t = UIBuild::Text(parent, item.name, item.term, font, UIBuild::COL::POSITIVE, order);
    t->RectTransform()->sizeDelta = {item.width, 0.6f};
    Place(t->GetGameObject(), item.at);
    return t;
}

// One bar of the pause sign.
UIImage* Bar(GameObject* parent, float x) {
    UIImage* bar = UIBuild::Image(parent, "Bar", kCornerBar, UIBuild::COL::POSITIVE, kCornerOrder + 2);
    // The bar is only drawn; presses are left to the button beneath it.
    bar->raycastTarget = false;
    Place(bar->GetGameObject(), {x, 0});
    return bar;
}
} // namespace

void PausePanel::Init() {
    Build();
    EventState* game = &parts_.stack->GetState(Screen::kGame);
    binding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    binding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
    binding_.Bind(game, StateBinding::On::Update, [this] { OnGameUpdate(); });
    binding_.Bind(&parts_.stack->GetState(Screen::kPause), StateBinding::On::Enter,
                  [this] { OnPauseEnter(); });
    StateGame* play = parts_.game;
    play->eventHidePauseView.Add(this, &PausePanel::OnRewardBegins);
    play->eventLeavingLevel.Add(this, &PausePanel::OnLeavingLevel);
}

// Each source is asked for with Exists before it is touched, since at teardown it may already be
// gone, and then there is nothing left to unsubscribe from.
void PausePanel::OnDestroy() {
    if (ScreenStack::Exists()) binding_.Unbind();
    if (StateGame::Exists()) { // level play may be gone first
        parts_.game->eventHidePauseView.Remove(this, &PausePanel::OnRewardBegins);
        parts_.game->eventLeavingLevel.Remove(this, &PausePanel::OnLeavingLevel);
    }
    // The border is subscribed to late, in LateUpdate, so there may be no subscription to take
    // back.
    if (borderSubscribed_ && TavoBorder::Exists())
        TavoBorder::Instance()->eventOnBorderChanged.Remove(this, &PausePanel::UpdatePauseButtonSize);
    Singleton<PausePanel>::OnDestroy();
}

void PausePanel::Build() {
    canvas_ = UIBuild::Canvas(GetScene(), "Pause Canvas", UICanvas::Mode::Screen)->GetGameObject();
    canvas_->transform.SetParent(&GetTransform(), false);
    BuildCorner(canvas_);
    BuildPanel(canvas_);
    // Scaling and placing need the column and the corner, so both come after the two build steps.
    ApplyScale();
    UpdatePauseButtonSize();
}

void PausePanel::BuildCorner(GameObject* canvas) {
    cornerRoot_ = UIBuild::Node(canvas, "Pause Corner", {0, 0});
    cornerRoot_->Anchor({1, 1});
    // This group sits on the root above both buttons, so one fade covers pause and undo together.
    btnPauseBg = cornerRoot_->GetGameObject()->AddComponent<UIGroupAlpha>();
    // The icon callback can return only one graphic. The other bar is carried out through this
    // variable and handed to AddSwap below, so the callback must have run by then.
    UIImage* second = nullptr;
    UIBuild::BuiltButton b = UIBuild::IconButton(
        cornerRoot_->GetGameObject(), "Pause Button",
        [&](GameObject* p) {
            second = Bar(p, kCornerBarGap / 2);
            return static_cast<UIGraphic*>(Bar(p, -kCornerBarGap / 2));
        },
        kCornerWidth, kCornerHeight, kCornerOrder);
    UIBuild::AddSwap(b, second->GetGameObject());
    btnPauseCorner = b.button;
    btnPauseCornerMesh = b.fill;
    cornerTavo_ = b.tavo;
    corner_ = b.object->GetComponent<UIRect>();
    btnPauseCorner->eventClick.Add([this] { parts_.game->SetPause(); });

    UIBuild::BuiltButton undo = UIBuild::IconButton(
        cornerRoot_->GetGameObject(), "Undo Button",
        [&](GameObject* p) {
            UndoIconMesh* icon =
                UIBuild::Graphic<UndoIconMesh>(p, "Undo Sign", UIBuild::COL::POSITIVE, kCornerOrder + 2);
            icon->raycastTarget = false;
            icon->radius = kUndoRadius;
            icon->thickness = kUndoThickness;
            icon->headHalfWidth = kUndoHead;
            icon->headLength = kUndoHead * 1.2f;
            icon->SetAllDirty();
            return static_cast<UIGraphic*>(icon);
        },
        kCornerWidth, kCornerHeight, kCornerOrder);
    btnUndo = undo.button;
    undoTavo_ = undo.tavo;
    undo_ = undo.object->GetComponent<UIRect>();
    // Undo has a group of its own inside the corner's, so it can vanish while the pause button
    // stays.
    undoGroup_ = undo.object->AddComponent<UIGroupAlpha>();
    // Starts hidden to agree with undoShown_ being false; ShowUndo skips calls that change nothing
    // and would not correct a mismatch.
    undoGroup_->alpha = 0;
    undoGroup_->interactable = false;
    // Without tools a press does nothing.
    btnUndo->eventClick.Add([this] {
        if (parts_.tools) parts_.tools->Undo();
    });
    // Hidden until a level is played.
    btnPauseBg->alpha = 0;
    btnPauseBg->interactable = false;
    cornerRoot_->GetGameObject()->SetActive(false);
}

void PausePanel::BuildPanel(GameObject* canvas) {
    UIRect* panel = UIBuild::Node(canvas, "Pause Panel");
    panel->Stretch();
    slide_ = panel->GetGameObject()->AddComponent<PanelSlide>();
    slide_->Bind(Screen::kPause);
    // Given as a callback, so the swipe setting is read when the slide asks and not fixed at build
    // time. With no GameView the answer is true.
    slide_->moves = [] { return !GameView::Exists() || GameView::Instance()->IsSwipeAnimationActive(); };
    slide_->eventHideAnimFinished.Add(this, &PausePanel::OnHideFinished);

    // The content is a child of the object that carries the slide, so it can be switched off
    // without switching off the slide itself.
    content_ = GetScene().CreateObject("Pause Content", panel->GetGameObject());
    content_->AddComponent<UIRect>()->Stretch();
    // The backdrop also takes every press that misses the buttons, so nothing under the panel gets one.
    UIImage* backdrop = UIBuild::Image(content_, "Backdrop", {0, 0}, UIBuild::COL::BACKGROUND, kPanelOrder);
    backdrop->RectTransform()->Stretch();
    backdrop->SetAlpha(kBackdropAlpha);

    column_ = UIBuild::Node(content_, "Pause Column", {0, 0});
    GameObject* column = column_->GetGameObject();
    Text(column, kHeading, kHeadingFont, kPanelOrder + 12);
    title_ = Text(column, kTitle, kFont, kPanelOrder + 12)->GetGameObject()->AddComponent<PauseTitle>();

    // Builds a panel button whose click looks up StatePause at press time and calls the given
    // member on it.
    auto button = [&](const Item& item, void (StatePause::*handler)()) {
        UIBuild::BuiltButton b =
            UIBuild::Button(column, item.name, item.term, item.width, kHeight, kFont, kPanelOrder + 10);
        Place(b.object, item.at);
        b.button->eventClick.Add([handler] { (StatePause::Instance()->*handler)(); });
        // The position in this list is what the header's accessors index by.
        pauseMenuButtons.push_back(b.tavo);
        return b;
    };
    // The order of these calls is fixed by those accessors: resume 0, restart 1, hint 2, levels 3,
    // sound 4. A button added in between shifts the ones after it.
    button(kResume, &StatePause::Resume);
    button(kRestart, &StatePause::Restart);
    button(kHint, &StatePause::Hint);
    levelsLabel_ = button(kLevels, &StatePause::ReturnToMenu).label;
    UIBuild::BuiltButton sound = button(kSound, &StatePause::OnMutePressed);
    soundLabel_ = sound.label;
    const float half = sound.fill->Extent().x / 2;
    // The label gives up kSpeakerRoom on its left only: it gets narrower by that much and moves
    // right by half of it. With an extent of 4 and a room of 1, it is 3 wide around 0.5, spanning
    // -1 to 2, and the strip from -2 to -1 is free for the speaker.
    soundLabel_->RectTransform()->SetSize(sound.fill->Extent() - Vector2(kSpeakerRoom, 0));
    Place(soundLabel_->GetGameObject(), {kSpeakerRoom / 2, 0});
    MuteIconMesh* speaker =
        UIBuild::Graphic<MuteIconMesh>(sound.object, "Speaker", UIBuild::COL::POSITIVE, kPanelOrder + 12);
    speaker->raycastTarget = false;
    speaker->RectTransform()->sizeDelta = {kSpeakerSize, kSpeakerSize};
    speaker->boxWidth = kSpeakerBoxWidth;
    speaker->boxHeight = kSpeakerBoxHeight;
    speaker->speakerSize = kSpeakerFlare;
    speaker->SetAllDirty();
    // Measured from the button's left edge, which lies at -half.
    Place(speaker->GetGameObject(), {-half + kSpeakerInset, 0});
    UIBuild::AddSwap(sound, speaker->GetGameObject());
    muteMesh_ = speaker;
    content_->SetActive(false);
}

void PausePanel::ApplyScale() {
    const UIRect* canvas = canvas_ ? canvas_->GetComponent<UIRect>() : nullptr;
    if (!canvas) return;
    // The scale is kUnit at most and shrinks on a canvas narrower than kUnit * kMinColumn, so that
    // a column of kMinColumn units still fits the width.
    const float unit = std::min(kUnit, canvas->size().x / kMinColumn);
    // This runs every frame, so the transforms are written only when the scale changes. unit_
    // starts at 0, which lets the first real scale through.
    if (unit == unit_) return;
    unit_ = unit;
    for (UIRect* r : {column_, cornerRoot_})
        if (r) r->GetTransform().localScale = {unit, unit, 1};
}

void PausePanel::LateUpdate() {
    // The border may appear after this panel, so it is looked for each frame until found. The
    // direct call then picks up insets that were set before the subscription.
    if (!borderSubscribed_ && TavoBorder::Exists()) {
        TavoBorder::Instance()->eventOnBorderChanged.Add(this, &PausePanel::UpdatePauseButtonSize);
        borderSubscribed_ = true;
        UpdatePauseButtonSize();
    }
    ApplyScale();
}

void PausePanel::UpdatePauseButtonSize() {
    if (!cornerRoot_ || !btnPauseCornerMesh) return;
    const bool border = TavoBorder::Exists();
    // The root is anchored at the top right, so the insets are negated to move it inward. Without
    // a border it sits right in the corner.
    cornerRoot_->anchoredPosition = {border ? -TavoBorder::Instance()->OffsetRight() : 0.0f,
                                     border ? -TavoBorder::Instance()->offsetTop : 0.0f};
    cornerRoot_->ApplyLayout();
    const Vector2 extent = btnPauseCornerMesh->Extent();
    // Positions are centres, hence the half extents. An extent of 2 by 1 with a margin of 0.5 puts
    // the centre at (-1.5, -1).
    Place(corner_->GetGameObject(), {-(extent.x / 2 + kCornerMargin), -(extent.y / 2 + kCornerMargin)});
    // The two outlines keep the gap between them.
    if (undo_)
        Place(undo_->GetGameObject(),
              {-(extent.x / 2 + kCornerMargin + UIBuild::OutlineExtent(extent).x + kUndoGap),
               -(extent.y / 2 + kCornerMargin)});
}

void PausePanel::OnGameEnter() {
    // The level slides in first: the corner appears dim, and turns live once the level can pause.
    cornerRoot_->GetGameObject()->SetActive(true);
    // Takes the long fade instead of Dim's shorter default, as the corner usually comes up from
    // hidden here.
    Dim(kFadeTime);
    ResetButtonStates();
    StateGame* game = parts_.game;
    // The last entry's stage bindings are dropped before the current stages are bound.
    stageBinding_.Forget();
    stageBinding_.Bind(game->GetState(StateGame::PlayPhase::WithinLevel), StateBinding::On::Enter,
                       [this] { Show(kDimTime); });
    stageBinding_.Bind(game->GetState(StateGame::PlayPhase::EndingLevel), StateBinding::On::Enter,
                       [this] { Dim(); });
}

void PausePanel::OnGameUpdate() {
    // The keys play the board; the corner's keys are Escape (level play's) and the undo chord.
    ShowUndo(parts_.tools && parts_.tools->CanUndo());
}

void PausePanel::ShowUndo(bool shown) {
    // Called on every game update, so an unchanged state returns at once.
    if (shown == undoShown_ || !undoGroup_) return;
    undoShown_ = shown;
    undoGroup_->alpha = shown ? 1.0f : 0.0f;
    undoGroup_->interactable = shown;
}

void PausePanel::OnGameExit() {
    // The game update that normally refreshes undo belongs to the state being left, so the button
    // is put away here.
    ShowUndo(false);
    ResetButtonStates();
    // Left from the pause: the panel is still sliding away, and hides the corner when it is gone.
    if (!slide_->IsAnimating()) Hide();
}

void PausePanel::OnPauseEnter() {
    content_->SetActive(true);
    ResetButtonStates();
    // The same button leads back to the sets for a generated level and to the level list
    // otherwise, so its label is chosen at each pause.
    levelsLabel_->SetTerm(parts_.game->gameType == StateGame::GameType::Generate ? kSetsTerm : kLevels.term);
}

void PausePanel::OnHideFinished() {
    ResetButtonStates();
    content_->SetActive(false);
    ScreenStack* gsm = parts_.stack;
    // After a resume into running play the corner is left alone. It is hidden if another state
    // took over or a reward is in progress.
    if (gsm->CurrentState() != &gsm->GetState(Screen::kGame) || parts_.game->InReward()) Hide();
}

bool PausePanel::PanelShown() const {
    return content_ && content_->ActiveSelf();
}

// Ends with every button active, whatever it was before.
void PausePanel::ResetButtonStates() {
    for (HexButton* b : pauseMenuButtons) {
        GameObject* go = b->GetGameObject();
        go->SetActive(false);
        go->SetActive(true);
    }
}

void PausePanel::OnRewardBegins() {
    Hide();
}

void PausePanel::OnLeavingLevel(float seconds) {
    Hide(seconds);
}

void PausePanel::Show(float seconds) {
    // Set ahead of Fade, which reads it to decide whether the corner may be switched off.
    shown_ = true;
    cornerRoot_->GetGameObject()->SetActive(true);
    btnPauseBg->interactable = true;
    Fade(1, seconds);
}

void PausePanel::Dim(float seconds) {
    // A dimmed corner still counts as shown, so IsShown does not tell whether it takes presses.
    shown_ = true;
    cornerRoot_->GetGameObject()->SetActive(true);
    btnPauseBg->interactable = false;
    Fade(kDimAlpha, seconds);
}

void PausePanel::Hide(float seconds) {
    shown_ = false;
    // Presses stop at once, while the object stays active until the fade has ended.
    btnPauseBg->interactable = false;
    Fade(0, seconds);
}

void PausePanel::Fade(float to, float seconds) {
    // Already going there (a hide after the one that went with the slide): keep its pace.
    if (to == fadeTo_ && (tweener_.IsActive() || btnPauseBg->alpha == to)) {
        // With no tween running there is no completion to come, so a corner already at alpha 0 is
        // switched off here.
        if (!tweener_.IsActive() && !shown_) cornerRoot_->GetGameObject()->SetActive(false);
        return;
    }
    fadeTo_ = to;
    // The old tween goes first, so that two never write the same alpha.
    tweener_.Kill();
    // The start value is read from the current alpha, so a fade turned round at 0.6 goes on from
    // 0.6 without a jump. Real time keeps it running whatever the game's time scale.
    tweener_ = Tweens::To([this] { return btnPauseBg->alpha; }, [this](float a) { btnPauseBg->alpha = a; },
                          to, seconds)
                   .SetRealTime(true)
                   .SetLink(this)
                   .OnComplete([this] {
                       // shown_ is read when the tween completes, so a finished Show or Dim leaves
                       // the corner active.
                       if (!shown_) cornerRoot_->GetGameObject()->SetActive(false);
                   });
}
