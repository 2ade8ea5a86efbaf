// The hand cursor of the first level's tutorial: its pictures, its loop and its fades.
#include "ui/Tutorial1.h"

#include "core/GSM.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Time.h"
#include "render/GameView.h"
#include "render/TavoGrid.h"
#include "ui/TutorialHand.h"

namespace {
// A press shows 0.75 s before the hover that ends with it is over, as a lift does.
constexpr float PRESS_LEAD = 0.75f;
// Both circles of the touch ring use this count, so their vertices pair up one to one in
// Feather::Ring.
constexpr int RING_SIDES = 48;
} // namespace

void Tutorial1::Awake() {
    Tutorial::Awake();
    // The cursor must exist first: SetCursorUp uses both picture objects, and SetAlpha reaches
    // only the renderers already listed.
    BuildCursor();
    SetCursorUp();
    SetAlpha(0);
    GameView::Instance()->EventPaletteSwapped.Add(this, &Tutorial1::Paint);
}

void Tutorial1::Start() {
    // This binding is separate from the base class's, which ends the tutorial with a fade; this
    // one hides the hand at once.
    _GameExit.Bind(&GSM::Instance()->GetState(GSM::GameState::Game), StateBinding::On::Exit,
                   [this] { OnGameExit(); });
}

void Tutorial1::OnDestroy() {
    if (GameView::Exists()) GameView::Instance()->EventPaletteSwapped.Remove(this, &Tutorial1::Paint);
    if (GSM::Exists()) _GameExit.Unbind();
    Tutorial::OnDestroy();
}

// Each renderer is recorded twice: in _Layers for its colour and edge width, and in _Renderers for
// its alpha. The shape is built on the stored layer, in white until Paint gives it the palette's
// colour.
MeshRenderer* Tutorial1::AddLayer(GameObject* parent, const char* name, const Shape& shape, bool outline,
                                  int order) {
    MeshRenderer* r = scene().CreateObject(name, parent)->AddComponent<MeshRenderer>();
    r->sortingOrder = order;
    r->material = Material::AlphaBlended;
    _Layers.push_back({r, {}, outline});
    _Layers.back().shape.Build(*r, shape, Color::white());
    _Renderers.push_back(r);
    return r;
}

void Tutorial1::BuildCursor() {
    sprite_renderer = scene().CreateObject("Tutorial Cursor", gameObject());
    sprite_renderer->transform.localScale = {HAND_SCALE, HAND_SCALE, 1};
    // Both rims come from the same rays, so vertex i of one faces vertex i of the other and the
    // outline is a plain band.
    const std::vector<Vector3> rim = TutorialHand::Rim(), outer = TutorialHand::Rim(OUTLINE);
    Shape hand, outline, ring;
    Feather::Polygon(rim, TutorialHand::Kernel(), hand);
    Feather::Ring(outer, rim, outline);
    // With radius 0.24 and width 0.05 the ring runs from 0.215 to 0.265.
    Feather::Ring(TutorialHand::Circle({0, 0}, RING_RADIUS + 0.5f * RING_WIDTH, RING_SIDES),
                  TutorialHand::Circle({0, 0}, RING_RADIUS - 0.5f * RING_WIDTH, RING_SIDES), ring);

    cursor_up = scene().CreateObject("Cursor Up", sprite_renderer);
    AddLayer(cursor_up, "Outline", outline, true, ORDER);
    AddLayer(cursor_up, "Hand", hand, false, ORDER + 1);
    cursor_down = scene().CreateObject("Cursor Down", sprite_renderer);
    AddLayer(cursor_down, "Touch", ring, false, ORDER);
    GameObject* pressed = scene().CreateObject("Pressed Hand", cursor_down);
    // The scale works about the fingertip, the shape's origin, so the tip stays centred in the
    // ring. The ring hangs on cursor_down itself and keeps its full size.
    pressed->transform.localScale = {PRESSED_SCALE, PRESSED_SCALE, 1};
    AddLayer(pressed, "Outline", outline, true, ORDER + 1);
    AddLayer(pressed, "Hand", hand, false, ORDER + 2);
    Paint();
}

void Tutorial1::Paint() {
    const TavoPalette& palette = GameView::Instance()->currentPalette;
    for (Layer& l : _Layers)
        l.shape.Paint(l.outline ? palette.GetBackgroundColour() : palette.GetPositiveColour());
}

void Tutorial1::SetAlpha(float a) {
    _Alpha = a;
    for (MeshRenderer* r : _Renderers) {
        r->tint.Change([a](Color& c) { c.a = a; });
        // A hidden hand costs the frame nothing.
        r->visible = a > 0;
    }
}

void Tutorial1::SetCursorDown() {
    cursor_up->SetActive(false);
    cursor_down->SetActive(true);
}

void Tutorial1::SetCursorUp() {
    cursor_down->SetActive(false);
    cursor_up->SetActive(true);
}

// This only arms the wait; Update counts the delay and builds the loop. Another start during the
// wait begins it afresh.
void Tutorial1::StartTutorial() {
    _Enabled = true;
    _Timer = 0;
}

void Tutorial1::Update() {
    if (!_Enabled) return;
    _Timer += Time::deltaTime();
    if (_Timer > START_DELAY) {
        SetUpAnimation();
        _Enabled = false;
    }
}

void Tutorial1::LateUpdate() {
    // The camera zooms to each level's board; the edges stay one screen pixel wide.
    if (_Alpha > 0)
        for (Layer& l : _Layers) l.shape.FollowCamera();
}

void Tutorial1::SetUpAnimation() {
    TavoGrid* grid = TavoGrid::Instance();
    // The ends are rounded to whole units in x and y, with their depth kept.
    const Vector3 a = grid->GridToWorld(0, 1), b = grid->GridToWorld(2, 1);
    const Vector3 from{Mathf::Round(a.x), Mathf::Round(a.y), a.z},
        to{Mathf::Round(b.x), Mathf::Round(b.y), b.z};
    // Old tweens go before the alpha is reset, or a fade still running would write over it.
    _CursorAnimation.Kill();
    _Fade.Kill();
    SetCursorUp();
    SetAlpha(0);
    Transform& cursor = sprite_renderer->transform;
    cursor.localPosition = from;

    auto fade = [this](float target) {
        return Tweens::To([this] { return _Alpha; }, [this](float v) { SetAlpha(v); }, target, FADE_TIME);
    };
    // One pass: wait to 1.5 s, fade in to 2, hover to 3.5, slide to 5.5, hover to 7, fade out to
    // 7.5.
    Tween s = Tweens::Sequence();
    s.AppendInterval(HOVER_TIME).Append(fade(1)).AppendInterval(HOVER_TIME);
    // Duration() is the length so far, so the order of the appends matters: here it is 3.5 and the
    // press falls at 2.75 s.
    s.InsertCallback(s.Duration() - PRESS_LEAD, [this] { SetCursorDown(); });
    s.Append(Tweens::Move(cursor, to, MOVE_TIME).SetEase(Ease::InOutQuad)).AppendInterval(HOVER_TIME);
    // The length is now 7, so the lift falls at 6.25 s.
    s.InsertCallback(s.Duration() - PRESS_LEAD, [this] { SetCursorUp(); });
    s.Append(fade(0));
    // Each pass ends at alpha 0, so the jump back to the first cell is not seen.
    _CursorAnimation = s.SetLoops(-1).SetLink(this);
    Log::Info("Tutorial: the hand shows how a path is drawn");
}

void Tutorial1::EndTutorial() {
    // Stopped where it is: the loop's end has the hand hidden already, and the fade below is what the
    // player sees.
    _CursorAnimation.Kill();
    _CursorAnimation = Tween();
    // Ending during the start delay cancels the wait, so the hand does not appear later.
    _Enabled = false;
    _Fade.Kill();
    _Fade = Tweens::To([this] { return _Alpha; }, [this](float v) { SetAlpha(v); }, 0.0f, FADE_TIME)
                .SetLink(this);
}

void Tutorial1::OnGameExit() {
    // The fade is stopped first, or its next step would set the alpha again after the hand was
    // hidden.
    _Fade.Kill();
    SetAlpha(0);
}
