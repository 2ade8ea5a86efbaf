// The hand cursor of the first level's tutorial: its pictures, its loop and its fades.
#include "ui/HandTutorial.h"

#include "core/ScreenStack.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Time.h"
#include "engine/Wake.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "ui/TutorialHand.h"

namespace {
// A press shows 0.75 s before the hover that ends with it is over, as a lift does.
constexpr float kPressLead = 0.75f;
// Each side of the touch ring spans 7.5 degrees.
constexpr int kRingSides = 48;
} // namespace

// BuildCursor has to come first: SetCursorUp needs its two cursor objects and SetAlpha its
// renderers. The hand then stays hidden until SetUpAnimation fades it in.
void HandTutorial::Awake() {
    Tutorial::Awake();
    BuildCursor();
    SetCursorUp();
    SetAlpha(0);
    GameView::Instance()->eventPaletteSwapped.Add(this, &HandTutorial::Paint);
}

void HandTutorial::Start() {
    gameExit_.Bind(&ScreenStack::Instance()->GetState("Game"), StateBinding::On::Exit,
                   [this] { OnGameExit(); });
}

// The singletons may already be gone at shutdown, so each is checked before its handler is
// removed.
void HandTutorial::OnDestroy() {
    if (GameView::Exists()) GameView::Instance()->eventPaletteSwapped.Remove(this, &HandTutorial::Paint);
    if (ScreenStack::Exists()) gameExit_.Unbind();
    Tutorial::OnDestroy();
}

// Registers the new renderer twice: in layers_ for recolouring and edge width, and in renderers_
// for the shared alpha. The white it is built with lasts only until BuildCursor calls Paint.
MeshRenderer* HandTutorial::AddLayer(GameObject* parent, const char* name, const Shape& shape, bool outline,
                                     int order) {
    MeshRenderer* r = GetScene().CreateObject(name, parent)->AddComponent<MeshRenderer>();
    r->sortingOrder = order;
    r->material = Material::AlphaBlended;
    layers_.push_back({r, {}, outline});
    layers_.back().shape.Build(*r, shape, Color::White());
    renderers_.push_back(r);
    return r;
}

// Makes two alternative pictures under one moving object: the raised hand, and the pressed hand at
// its own scale over a touch ring. The sorting orders rise from ring to outline to hand, so the
// hand covers both.
void HandTutorial::BuildCursor() {
    spriteRenderer = GetScene().CreateObject("Tutorial Cursor", GetGameObject());
    spriteRenderer->transform.localScale = {kHandScale, kHandScale, 1};
    const std::vector<Vector3> rim = TutorialHand::Rim(), outer = TutorialHand::Rim(kOutline);
    Shape hand, outline, ring;
    Feather::Polygon(rim, TutorialHand::Kernel(), hand);
    Feather::Ring(outer, rim, outline);
    Feather::Ring(TutorialHand::Circle({0, 0}, kRingRadius + 0.5f * kRingWidth, kRingSides),
                  TutorialHand::Circle({0, 0}, kRingRadius - 0.5f * kRingWidth, kRingSides), ring);

    cursorUp = GetScene().CreateObject("Cursor Up", spriteRenderer);
    AddLayer(cursorUp, "Outline", outline, true, kOrder);
    AddLayer(cursorUp, "Hand", hand, false, kOrder + 1);
    cursorDown = GetScene().CreateObject("Cursor Down", spriteRenderer);
    AddLayer(cursorDown, "Touch", ring, false, kOrder);
    GameObject* pressed = GetScene().CreateObject("Pressed Hand", cursorDown);
    pressed->transform.localScale = {kPressedScale, kPressedScale, 1};
    AddLayer(pressed, "Outline", outline, true, kOrder + 1);
    AddLayer(pressed, "Hand", hand, false, kOrder + 2);
    Paint();
}

void HandTutorial::Paint() {
    const Palette& palette = GameView::Instance()->currentPalette;
    for (Layer& l : layers_)
        l.shape.Paint(l.outline ? palette.GetBackgroundColour() : palette.GetPositiveColour());
}

void HandTutorial::SetAlpha(float a) {
    alpha_ = a;
    for (MeshRenderer* r : renderers_) {
        r->tint.Change([a](Color& c) { c.a = a; });
        // A hidden hand costs the frame nothing.
        r->visible = a > 0;
    }
}

void HandTutorial::SetCursorDown() {
    cursorUp->SetActive(false);
    cursorDown->SetActive(true);
}

void HandTutorial::SetCursorUp() {
    cursorDown->SetActive(false);
    cursorUp->SetActive(true);
}

// Only starts the delay, which Update counts down; calling it again during the wait starts the
// count from zero.
void HandTutorial::StartTutorial() {
    enabled_ = true;
    timer_ = 0;
}

void HandTutorial::Update() {
    if (!enabled_) return;
    timer_ += Time::SinceLastFrame();
    if (timer_ > kStartDelay) {
        SetUpAnimation();
        enabled_ = false;
    } else {
        // Asks for a wake-up once the rest of the delay has passed, so the wait doesn't depend on
        // other activity to bring the next frame.
        Wake::AfterSeconds(kStartDelay - timer_);
    }
}

void HandTutorial::LateUpdate() {
    // The camera zooms to each level's board; the edges stay one screen pixel wide.
    if (alpha_ > 0)
        for (Layer& l : layers_) l.shape.FollowCamera();
}

// Builds one endless loop: hover hidden, fade in, hover, press, move from cell (0, 1) to cell (2,
// 1), hover, lift, fade out. Both old tweens are killed first, since they would go on writing the
// same alpha and position.
void HandTutorial::SetUpAnimation() {
    GridLayout* grid = GridLayout::Instance();
    const Vector3 a = grid->GridToWorld(0, 1), b = grid->GridToWorld(2, 1);
    const Vector3 from{Mathf::Round(a.x), Mathf::Round(a.y), a.z},
        to{Mathf::Round(b.x), Mathf::Round(b.y), b.z};
    cursorAnimation_.Kill();
    fade_.Kill();
    SetCursorUp();
    SetAlpha(0);
    Transform& cursor = spriteRenderer->transform;
    cursor.localPosition = from;

    auto fade = [this](float target) {
        return Tweens::To([this] { return alpha_; }, [this](float v) { SetAlpha(v); }, target, kFadeTime);
    };
    Tween s = Tweens::Sequence();
    s.AppendInterval(kHoverTime).Append(fade(1)).AppendInterval(kHoverTime);
    // Duration() is the length built so far, so the press falls 0.75 s before the end of the hover
    // just appended. The lift below is timed the same way after the move.
    s.InsertCallback(s.Duration() - kPressLead, [this] { SetCursorDown(); });
    s.Append(Tweens::Move(cursor, to, kMoveTime).SetEase(Ease::InOutQuad)).AppendInterval(kHoverTime);
    s.InsertCallback(s.Duration() - kPressLead, [this] { SetCursorUp(); });
    s.Append(fade(0));
    // Each round ends faded out with the raised hand showing, so the jump back to the first cell
    // is not seen.
    cursorAnimation_ = s.SetLoops(-1).SetLink(this);
    Log::Info("Tutorial: the hand shows how a path is drawn");
}

// Clearing enabled_ also cancels a start still waiting in Update. The fade begins at the current
// alpha, so ending halfway through a fade-in causes no jump.
void HandTutorial::EndTutorial() {
    // Stopped where it is: the loop's end has the hand hidden already, and the fade below is what the
    // player sees.
    cursorAnimation_.Kill();
    cursorAnimation_ = Tween();
    enabled_ = false;
    fade_.Kill();
    fade_ = Tweens::To([this] { return alpha_; }, [this](float v) { SetAlpha(v); }, 0.0f, kFadeTime)
                .SetLink(this);
}

// Leaving the game hides the hand at once. The fade is killed first, or its next step would write
// its own alpha over the zero.
void HandTutorial::OnGameExit() {
    fade_.Kill();
    SetAlpha(0);
}
