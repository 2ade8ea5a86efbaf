// The pause corner button and the pause panel.
#include "flow/PauseViewNEW.h"

#include "core/GSM.h"
#include "flow/PauseLayout.h"
#include "flow/PauseTitle.h"
#include "flow/StateGame.h"
#include "flow/StatePause.h"
#include "ui/PanelSlideNEW.h"
#include "ui/TavoBorder.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TavoUIMeshMute.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
using namespace PauseLayout;

// Creates a canvas with a pause button in the corner and a sliding panel of three buttons, and
// moves them with the game and pause states. Handlers bound in Init call Show, Dim or Hide, which
// set _shown and whether presses count, and leave the alpha to the single tween in Fade. The
// corner also has a key focus, entered with the game state, updated only within a level, and left
// on pause or exit. The panel's content is active from pause entry until the slide's hide has
// finished. Build has to run before the bindings, since the handlers use its objects without
// checks.
void Place(GameObject* object, Vector2 at) {
    UIRect* r = object->GetComponent<UIRect>();
    r->anchoredPosition = at;
    r->ApplyLayout();
}

// Every text is 0.6 high and as wide as its item says. Place comes last, so its layout pass sees
// the new size.
UIText* Text(GameObject* parent, const Item& item, float font, int order) {
    UIText* t = UIBuild::Text(parent, item.name, item.term, font, UIBuild::COL::POSITIVE, order);
    t->rectTransform()->sizeDelta = {item.width, 0.6f};
    Place(t->gameObject(), item.at);
    return t;
}

// One bar of the pause sign.
UIImage* Bar(GameObject* parent, float x) {
    UIImage* bar = UIBuild::Image(parent, "Bar", CORNER_BAR, UIBuild::COL::POSITIVE, CORNER_ORDER + 2);
    // Keeps the bar from taking the press meant for its button.
    bar->raycastTarget = false;
    Place(bar->gameObject(), {x, 0});
    return bar;
}
} // namespace

void PauseViewNEW::Init() {
    Build();
    // The game and pause states are bound through _binding, which OnDestroy releases as one, while
    // level play's two events are added and removed one by one.
    EventState* game = &GSM::Instance()->GetState(GSM::GameState::Game);
    _binding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _binding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
    _binding.Bind(game, StateBinding::On::Update, [this] { OnGameUpdate(); });
    _binding.Bind(&GSM::Instance()->GetState(GSM::GameState::Pause), StateBinding::On::Enter,
                  [this] { OnPauseEnter(); });
    StateGame* play = StateGame::Instance();
    play->EventHidePauseView.Add(this, &PauseViewNEW::OnRewardBegins);
    play->EventLeavingLevel.Add(this, &PauseViewNEW::OnLeavingLevel);
}

void PauseViewNEW::OnDestroy() {
    // Any of these singletons may be destroyed before this view, so each is checked before it is
    // used to unsubscribe.
    if (GSM::Exists()) _binding.Unbind();
    if (StateGame::Exists()) {
        StateGame::Instance()->EventHidePauseView.Remove(this, &PauseViewNEW::OnRewardBegins);
        StateGame::Instance()->EventLeavingLevel.Remove(this, &PauseViewNEW::OnLeavingLevel);
    }
    // Only undone if LateUpdate really subscribed, and the border is still there.
    if (_border_subscribed && TavoBorder::Exists())
        TavoBorder::Instance()->EventOnBorderChanged.Remove(this, &PauseViewNEW::UpdatePauseButtonSize);
    MonoSingleton<PauseViewNEW>::OnDestroy();
}

void PauseViewNEW::Build() {
    _canvas = UIBuild::Canvas(scene(), "Pause Canvas", UICanvas::Mode::Screen)->gameObject();
    _canvas->transform.SetParent(&transform(), false);
    BuildCorner(_canvas);
    BuildPanel(_canvas);
    // Both calls work on the corner and the column, so they follow the build steps.
    ApplyScale();
    UpdatePauseButtonSize();
}

void PauseViewNEW::BuildCorner(GameObject* canvas) {
    _corner_root = UIBuild::Node(canvas, "Pause Corner", {0, 0});
    // Everything in the corner is placed from the canvas's top right, so offsets into the screen
    // are negative.
    _corner_root->Anchor({1, 1});
    btn_pause_bg = _corner_root->gameObject()->AddComponent<UIGroupAlpha>();
    // IconButton's callback hands back one graphic only, so the second bar leaves through this
    // captured variable. AddSwap below relies on the callback having filled it.
    UIImage* second = nullptr;
    UIBuild::HexButton b = UIBuild::IconButton(
        _corner_root->gameObject(), "Pause Button",
        [&](GameObject* p) {
            // The bars stand half the gap to either side of the button's centre, so the gap is
            // measured between their centres.
            second = Bar(p, CORNER_BAR_GAP / 2);
            return static_cast<UIGraphic*>(Bar(p, -CORNER_BAR_GAP / 2));
        },
        CORNER_WIDTH, CORNER_HEIGHT, CORNER_ORDER);
    UIBuild::AddSwap(b, second->gameObject());
    btn_pause_corner = b.button;
    btn_pause_corner_mesh = b.fill;
    _corner_tavo = b.tavo;
    // The focus gets a single row with a single button. The lambda reads the member when it is
    // called, so it does not depend on a value copied here.
    _corner_keys.rows = [this](KeyFocus::Rows& rows) { rows.push_back({_corner_tavo}); };
    _corner = b.object->GetComponent<UIRect>();
    // Level play is looked up at the press, so nothing is held from build time.
    btn_pause_corner->EventClick.Add([] { StateGame::Instance()->SetPause(); });
    // Hidden until a level is played.
    btn_pause_bg->alpha = 0;
    btn_pause_bg->interactable = false;
    _corner_root->gameObject()->SetActive(false);
}

void PauseViewNEW::BuildPanel(GameObject* canvas) {
    UIRect* panel = UIBuild::Node(canvas, "Pause Panel");
    panel->Stretch();
    _slide = panel->gameObject()->AddComponent<PanelSlideNEW>();
    _slide->Bind(GSM::GameState::Pause);
    _slide->EventHideAnimFinished.Add(this, &PauseViewNEW::OnHideFinished);

    // The slide lives on the panel and the content on a child, so hiding the content leaves the
    // slide's object active.
    _content = scene().CreateObject("Pause Content", panel->gameObject());
    _content->AddComponent<UIRect>()->Stretch();
    // The backdrop also takes every press that misses the buttons, so nothing under the panel gets one.
    UIImage* backdrop = UIBuild::Image(_content, "Backdrop", {0, 0}, UIBuild::COL::BACKGROUND, PANEL_ORDER);
    backdrop->rectTransform()->Stretch();
    backdrop->SetAlpha(BACKDROP_ALPHA);

    _column = UIBuild::Node(_content, "Pause Column", {0, 0});
    GameObject* column = _column->gameObject();
    Text(column, HEADING, HEADING_FONT, PANEL_ORDER + 12);
    _title = Text(column, TITLE, FONT, PANEL_ORDER + 12)->gameObject()->AddComponent<PauseTitle>();

    // Takes a pointer to a StatePause member and calls it on the instance found at press time, so
    // one helper serves all the buttons.
    auto button = [&](const Item& item, void (StatePause::*handler)()) {
        UIBuild::HexButton b =
            UIBuild::Button(column, item.name, item.term, item.width, HEIGHT, FONT, PANEL_ORDER + 10);
        Place(b.object, item.at);
        b.button->EventClick.Add([handler] { (StatePause::Instance()->*handler)(); });
        // Appended in the order of the calls below, and the accessors in the header rely on it: 0
        // is resume, 1 levels, 2 sound.
        pause_menu_buttons.push_back(b.tavo);
        return b;
    };
    button(RESUME, &StatePause::Resume);
    _levels_label = button(LEVELS, &StatePause::ReturnToMenu).label;
    UIBuild::HexButton sound = button(SOUND, &StatePause::OnMutePressed);
    _sound_label = sound.label;
    const float half = sound.fill->Extent().x / 2;
    // The room for the speaker is cut from the label's left side alone: the width drops by
    // SPEAKER_ROOM and the centre moves right by half of that. For an extent of 6 and a room of 2,
    // the label spans -1 to 3 and leaves -3 to -1 free.
    _sound_label->rectTransform()->SetSize(sound.fill->Extent() - Vector2(SPEAKER_ROOM, 0));
    Place(_sound_label->gameObject(), {SPEAKER_ROOM / 2, 0});
    TavoUIMeshMute* speaker =
        UIBuild::Graphic<TavoUIMeshMute>(sound.object, "Speaker", UIBuild::COL::POSITIVE, PANEL_ORDER + 12);
    speaker->raycastTarget = false;
    speaker->rectTransform()->sizeDelta = {SPEAKER_SIZE, SPEAKER_SIZE};
    speaker->box_width = SPEAKER_BOX_WIDTH;
    speaker->box_height = SPEAKER_BOX_HEIGHT;
    speaker->speaker_size = SPEAKER_FLARE;
    speaker->SetAllDirty();
    // Counts from the left edge at -half, so the inset holds for any button width.
    Place(speaker->gameObject(), {-half + SPEAKER_INSET, 0});
    UIBuild::AddSwap(sound, speaker->gameObject());
    _mute_mesh = speaker;
    // Stays off until the first pause entry.
    _content->SetActive(false);
}

void PauseViewNEW::ApplyScale() {
    const UIRect* canvas = _canvas ? _canvas->GetComponent<UIRect>() : nullptr;
    if (!canvas) return;
    // A wide canvas gets UNIT; a narrow one gets less, so that MIN_COLUMN units just fill its
    // width. With a MIN_COLUMN of 8, a canvas 4 wide would allow at most 0.5.
    const float unit = std::min(UNIT, canvas->size().x / MIN_COLUMN);
    // Checked every frame, so an unchanged scale must cost nothing. The initial 0 makes the first
    // call apply.
    if (unit == _unit) return;
    _unit = unit;
    for (UIRect* r : {_column, _corner_root})
        if (r) r->transform().localScale = {unit, unit, 1};
}

void PauseViewNEW::LateUpdate() {
    // Retries each frame until a border exists, then subscribes once and updates by hand, because
    // changes made before that were not heard.
    if (!_border_subscribed && TavoBorder::Exists()) {
        TavoBorder::Instance()->EventOnBorderChanged.Add(this, &PauseViewNEW::UpdatePauseButtonSize);
        _border_subscribed = true;
        UpdatePauseButtonSize();
    }
    ApplyScale();
}

void PauseViewNEW::UpdatePauseButtonSize() {
    if (!_corner_root || !btn_pause_corner_mesh) return;
    const bool border = TavoBorder::Exists();
    // The border's insets push the root left and down; with no border both are zero.
    _corner_root->anchoredPosition = {border ? -TavoBorder::Instance()->offsetRight() : 0.0f,
                                      border ? -TavoBorder::Instance()->offset_top : 0.0f};
    _corner_root->ApplyLayout();
    const Vector2 extent = btn_pause_corner_mesh->Extent();
    // The button is placed by its centre, so half its extent is added to the margin. An extent of
    // 3 with a margin of 1 gives -2.5 on that axis.
    Place(_corner->gameObject(), {-(extent.x / 2 + CORNER_MARGIN), -(extent.y / 2 + CORNER_MARGIN)});
}

void PauseViewNEW::OnGameEnter() {
    // The level slides in first: the corner appears dim, and turns live once the level can pause.
    _corner_root->gameObject()->SetActive(true);
    // Passes the full fade time, where a change within a level uses the shorter default.
    Dim(FADE_TIME);
    ResetButtonStates();
    StateGame* game = StateGame::Instance();
    // Drops what the previous entry bound before binding the stages afresh.
    _stage_binding.Forget();
    _stage_binding.Bind(game->GetState(StateGame::GameStage::WithinLevel), StateBinding::On::Enter,
                        [this] { Show(DIM_TIME); });
    _stage_binding.Bind(game->GetState(StateGame::GameStage::EndingLevel), StateBinding::On::Enter,
                        [this] { Dim(); });
    _corner_keys.Enter();
}

// A dimmed corner has _shown set as well, so it is the stage check that keeps the keys off it
// while the level cannot pause.
void PauseViewNEW::OnGameUpdate() {
    // The pause's own keys (Escape, the menu key) are level play's.
    if (_shown && StateGame::Instance()->CurrentState() ==
                      StateGame::Instance()->GetState(StateGame::GameStage::WithinLevel))
        _corner_keys.Update();
}

void PauseViewNEW::OnGameExit() {
    // The focus is given up first, whichever way the game state is left.
    _corner_keys.Leave();
    ResetButtonStates();
    // Left from the pause: the panel is still sliding away, and hides the corner when it is gone.
    if (!_slide->isAnimating()) Hide();
}

void PauseViewNEW::OnPauseEnter() {
    _content->SetActive(true);
    ResetButtonStates();
    // The button's term depends on the game type, which can differ from one pause to the next.
    _levels_label->SetTerm(StateGame::Instance()->gameType == StateGame::GameType::Generate ? SETS_TERM
                                                                                            : LEVELS.term);
    // While the panel is up, the corner must not keep the key focus.
    _corner_keys.Leave();
}

// Runs when the panel is out of view. Back in play without a reward, the corner stays as it is; in
// any other case it fades out too.
void PauseViewNEW::OnHideFinished() {
    ResetButtonStates();
    _content->SetActive(false);
    GSM* gsm = GSM::Instance();
    if (gsm->CurrentState() != &gsm->GetState(GSM::GameState::Game) || StateGame::Instance()->InReward())
        Hide();
}

// Also false before the panel has been built.
bool PauseViewNEW::PanelShown() const {
    return _content && _content->activeSelf();
}

void PauseViewNEW::ResetButtonStates() {
    // Switching each object off and on leaves them all active at the end.
    for (TavoButtonNEW2* b : pause_menu_buttons) {
        GameObject* go = b->gameObject();
        go->SetActive(false);
        go->SetActive(true);
    }
}

void PauseViewNEW::OnRewardBegins() {
    Hide();
}

void PauseViewNEW::OnLeavingLevel(float seconds) {
    Hide(seconds);
}

void PauseViewNEW::Show(float seconds) {
    // Must be set before Fade, which may switch the corner off when this is false.
    _shown = true;
    _corner_root->gameObject()->SetActive(true);
    btn_pause_bg->interactable = true;
    Fade(1, seconds);
}

void PauseViewNEW::Dim(float seconds) {
    // Counts as shown; only the interactable flag tells it apart from Show.
    _shown = true;
    _corner_root->gameObject()->SetActive(true);
    btn_pause_bg->interactable = false;
    Fade(DIM_ALPHA, seconds);
}

void PauseViewNEW::Hide(float seconds) {
    _shown = false;
    // Blocks presses from the start of the fade, not from its end.
    btn_pause_bg->interactable = false;
    Fade(0, seconds);
}

void PauseViewNEW::Fade(float to, float seconds) {
    // Already going there (a hide after the one that went with the slide): keep its pace.
    if (to == _fade_to && (_tweener.IsActive() || btn_pause_bg->alpha == to)) {
        // Nothing is running that could complete later, so a hide at alpha 0 switches the corner
        // off directly.
        if (!_tweener.IsActive() && !_shown) _corner_root->gameObject()->SetActive(false);
        return;
    }
    _fade_to = to;
    // Ends the previous fade so that only one tween drives the alpha.
    _tweener.Kill();
    // Starts from whatever the alpha is now: a hide that interrupts a show at 0.4 fades from 0.4
    // to 0.
    _tweener = Tweens::To([this] { return btn_pause_bg->alpha; },
                          [this](float a) { btn_pause_bg->alpha = a; }, to, seconds)
                   .SetRealTime(true)
                   .SetLink(this)
                   .OnComplete([this] {
                       // Looks at _shown on completion, so only a fade that ends hidden switches
                       // the corner off.
                       if (!_shown) _corner_root->gameObject()->SetActive(false);
                   });
}
