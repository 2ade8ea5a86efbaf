// The start-up screen and its hand-over animation.
#include "flow/loadScene.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "flow/StartupLayout.h"
#include "render/GameView.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"

#include <cstdio>

namespace {
using namespace StartupLayout;

// snprintf never writes past the buffer; a longer number would be cut to 31 characters. A wait of
// 20 gives "20.00".
std::string TwoDecimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A plain image on the start-up canvas, coloured by the screen itself (not by the palette).
UIImage* Plain(GameObject* parent, const char* name, Vector2 size, int order) {
    // Presses pass through these images by default; only the backdrop turns raycastTarget back on.
    GameObject* go = parent->scene().CreateObject(name, parent);
    go->AddComponent<UIRect>()->sizeDelta = size;
    UIImage* img = go->AddComponent<UIImage>();
    img->SetSortingOrder(order);
    img->raycastTarget = false;
    return img;
}

// The anchors are fractions of the parent, and a zero sizeDelta makes the rectangle fill exactly
// the area between them. From {0, 0} to {0.5, 1} it covers the left half at any screen width. It
// overwrites the size given to Plain, so any width or height beyond the anchors must be set
// afterwards.
void Stretch(UIRect* r, Vector2 min, Vector2 max, Vector2 pivot) {
    r->anchorMin = min;
    r->anchorMax = max;
    r->pivot = pivot;
    r->sizeDelta = {0, 0};
    r->anchoredPosition = {0, 0};
}
} // namespace

// The object destroys itself when it is done, so a missing instance also means finished. Exists
// has to be asked first, before Instance is used.
bool loadScene::IsComplete() {
    return !Exists() || Instance()->load_complete;
}

// Builds every layer up front, and the later steps only change colours, positions and sizes. The
// sorting orders rise from the backdrop through tiles, cell and bar to the panels and their
// borders, so the two halves hide everything else once they become opaque.
void loadScene::Init() {
    _canvas = UIBuild::Canvas(scene(), "Start-up Canvas", UICanvas::Mode::Screen);
    // As a child of this object, the canvas goes away with it when FinishDelay destroys it.
    _canvas->transform().SetParent(&transform(), false);
    GameObject* root = _canvas->gameObject();

    splash_bg_colour = Color::black();
    image_bg = Plain(root, "Background", {1, 1}, ORDER);
    Stretch(image_bg->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f});
    // The backdrop takes every press until the hand-over is done.
    image_bg->raycastTarget = true;
    image_bg->SetColor(Color::black());

    // This node must hold nothing but tiles: the colour loops walk all its children.
    image_icon = UIBuild::Node(root, "Icon", {TILE_STEP * 4, TILE_STEP * 3});
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 4; ++a) {
            UIImage* tile = Plain(image_icon->gameObject(), "Tile", {TILE, TILE}, ORDER + 1);
            tile->rectTransform()->anchoredPosition = TileAt(a, b);
        }

    image_cell = Plain(root, "Cell", {TILE, TILE}, ORDER + 2);

    GameObject* bar = UIBuild::Node(root, "Loading Bar", BAR_SIZE)->gameObject();
    bar->GetComponent<UIRect>()->anchoredPosition = BAR_POSITION;
    loading_bar_group = bar->AddComponent<UIGroupAlpha>();
    // The frame is larger than the bar by BAR_FRAME on each side; the inside piece drawn over it
    // leaves just that rim visible.
    UIImage* frame = Plain(bar, "Frame", BAR_SIZE + Vector2(2 * BAR_FRAME, 2 * BAR_FRAME), ORDER + 1);
    frame->SetColor(splash_pos_colour);
    UIImage* inside = Plain(bar, "Inside", BAR_SIZE, ORDER + 2);
    inside->SetColor(splash_bg_colour);
    UIImage* fill = Plain(bar, "Bar", BAR_SIZE, ORDER + 3);
    fill->SetColor(splash_pos_colour);
    loading_bar = fill->rectTransform();
    // Anchor and pivot sit at the middle of the left edge, so a growing width extends to the right
    // only.
    loading_bar->anchorMin = loading_bar->anchorMax = loading_bar->pivot = {0, 0.5f};

    left_panel = Plain(root, "Left Panel", {1, 1}, ORDER + 4);
    Stretch(left_panel->rectTransform(), {0, 0}, {0.5f, 1}, {1, 0.5f});
    right_panel = Plain(root, "Right Panel", {1, 1}, ORDER + 4);
    Stretch(right_panel->rectTransform(), {0.5f, 0}, {1, 1}, {0, 0.5f});
    left_panel_border = Plain(left_panel->gameObject(), "Border", {1, 1}, ORDER + 5);
    Stretch(left_panel_border->rectTransform(), {1, 0}, {1, 1}, {1, 0.5f});
    // Both horizontal anchors lie on the same edge, which leaves a width of zero after Stretch, so
    // the width is added here. The height of 0 keeps the border as tall as its panel. As a child,
    // it travels with the panel.
    left_panel_border->rectTransform()->sizeDelta = {PANEL_BORDER, 0};
    right_panel_border = Plain(right_panel->gameObject(), "Border", {1, 1}, ORDER + 5);
    Stretch(right_panel_border->rectTransform(), {0, 0}, {0, 1}, {0, 0.5f});
    right_panel_border->rectTransform()->sizeDelta = {PANEL_BORDER, 0};

    // Everything but the backdrop starts invisible.
    image_cell->SetColor({splash_pos_colour.r, splash_pos_colour.g, splash_pos_colour.b, 0});
    SetIconColour({splash_pos_colour.r, splash_pos_colour.g, splash_pos_colour.b, 0});
    left_panel_border->SetColor({splash_pos_colour.r, splash_pos_colour.g, splash_pos_colour.b, 0});
    right_panel_border->SetColor({splash_pos_colour.r, splash_pos_colour.g, splash_pos_colour.b, 0});
    left_panel->SetColor({0, 0, 0, 0});
    right_panel->SetColor({0, 0, 0, 0});
    loading_bar_group->alpha = 0;
    _loading_bar_val = _loading_vel = 0;
    UpdateLoadingBar();
    loading_bar_faded_out = false;
}

void loadScene::Start() {
    _timer = 0;
}

void loadScene::OnDestroy() {
    MonoSingleton<loadScene>::OnDestroy();
}

// Without a callback this is 1, so the wait in LoadSceneAsync ends at once and the bar simply
// fills.
float loadScene::Progress() const {
    return loadProgress ? Mathf::Clamp01(loadProgress()) : 1.0f;
}

void loadScene::Update() {
    if (load_complete) return;
    _timer += Time::deltaTime();
    if (_timer >= START_DELAY) {
        StartLoadingScene();
        // The timer would need another 20.5 seconds to reach START_DELAY again, and by then
        // is_loading makes StartLoadingScene do nothing.
        _timer = -20;
    }
    if (is_loading) {
        // A long frame counts as at most 0.07 s, so a hitch of half a second does not make the bar
        // jump. The velocity is kept in a member because SmoothDamp continues from it in the next
        // frame.
        const float dt = std::min(Time::deltaTime(), 0.07f);
        _loading_bar_val =
            Mathf::Clamp01(Mathf::SmoothDamp(_loading_bar_val, Progress(), _loading_vel, 0.2f, dt, 10));
        UpdateLoadingBar();
    }
}

void loadScene::UpdateLoadingBar() {
    if (loading_bar) loading_bar->sizeDelta = {_loading_bar_val * BAR_SIZE.x, BAR_SIZE.y};
}

// The tile is numbered row by row: a = 2 and b = 1 give 2 + 4 * 1 = 6. LoadSceneAsync undoes this
// with 6 % 4 = 2 and 6 / 4 = 1, so both places must agree on four columns.
int loadScene::PickTile() {
    const int a = Random::Range(0, 4);
    const int b = Random::Range(0, 3);
    return a + 4 * b;
}

void loadScene::StartLoadingScene() {
    if (!is_loading) StartRoutine(LoadSceneAsync());
}

// Runs the whole start-up in order. The tweens are started and not awaited themselves; each is
// followed by a wait of the same length, so a changed duration has to be changed in both the call
// and the wait.
Routine loadScene::LoadSceneAsync() {
    const float started = Time::realtimeSinceStartup();
    if (is_loading) co_return;
    co_await Wait::EndOfFrame();
    Log::Info("Started loading " + TwoDecimals(Time::time()));
    FadeInLoadingBarAndIcon(TIME_TWEEN_ALPHA);
    co_await Wait::Seconds(TIME_TWEEN_ALPHA);
    co_await Wait::EndOfFrame();

    // Update moves the bar only from here on, so it begins filling once it is fully visible.
    is_loading = true;
    // This waits for the real progress and not for the smoothed bar, which may still be catching
    // up when the wait ends.
    co_await Wait::Until([this] { return Progress() >= 1; });
    // Measured in real time from the start of the routine, so it includes the fade-in as well as
    // the load.
    debug_load_time = Time::realtimeSinceStartup() - started;
    Log::Info("Loading done " + TwoDecimals(Time::time()));
    co_await Wait::Seconds(TIME_AFTER_SCENE_LOAD_DELAY);

    // Raised while the bar is still in full view; the fade itself starts only after the audio
    // wait.
    loading_bar_faded_out = true;
    co_await Wait::EndOfFrame();
    float waited = 0;
    auto ready = [this] { return !audioReady || audioReady(); };
    // The loop ends when the audio is ready or the time is used up, so readiness is asked once
    // more below to tell the two apart. Start-up goes on in both cases.
    while (!ready() && waited < AUDIO_WAIT) {
        co_await Wait::EndOfFrame();
        waited += Time::deltaTime();
    }
    if (!ready())
        Log::Warning("The audio did not load within " + TwoDecimals(AUDIO_WAIT) + " s; starting without it");
    Log::Info("AudioLoaded t: " + TwoDecimals(waited));
    co_await Wait::EndOfFrame();
    co_await Wait::Seconds(TIME_AFTER_AUDIO_LOAD_DELAY);

    FadeOutLoadingBar(TIME_TWEEN_ALPHA);
    AnimToPalette(TIME_TWEEN_ALPHA);
    co_await Wait::EndOfFrame();

    _cell_tile = PickTile();
    // TileAt also placed the tiles in Init, so the cell lands exactly on its tile, and its higher
    // sorting order covers it without a visible jump.
    image_cell->rectTransform()->anchoredPosition = TileAt(_cell_tile % 4, _cell_tile / 4);
    const Color cell = image_cell->color();
    image_cell->SetColor({cell.r, cell.g, cell.b, 1});
    for (Transform* tile : image_icon->transform().children())
        FadeAlpha(tile->gameObject()->GetComponent<UIImage>(), 0, TIME_TWEEN_ALPHA);
    co_await Wait::Seconds(TIME_TWEEN_ALPHA);

    AnimCellToCenter(TIME_ANIM_CELL_POS);
    co_await Wait::Seconds(TIME_ANIM_CELL_POS);
    AnimCellHeight(TIME_ANIM_CELL_SIZE);
    co_await Wait::Seconds(TIME_ANIM_CELL_SIZE);

    const TavoPalette& pal = GameView::Instance()->currentPalette;
    // The panels take the background colour the backdrop has already faded to, so their appearance
    // does not show. The frame waited afterwards lets them be drawn before the backdrop is
    // switched off; otherwise the game could flash through.
    left_panel->SetColor(pal.GetBackgroundColour());
    right_panel->SetColor(pal.GetBackgroundColour());
    left_panel_border->SetColor(pal.GetPositiveColour());
    right_panel_border->SetColor(pal.GetPositiveColour());
    co_await Wait::EndOfFrame();

    image_bg->gameObject()->SetActive(false);
    image_cell->gameObject()->SetActive(false);
    image_icon->gameObject()->SetActive(false);
    co_await Wait::EndOfFrame();

    AnimPanelsOut(TIME_ANIM_PANELS);
    co_await Wait::Seconds(TIME_ANIM_PANELS);
    co_await FinishDelay();
}

// The flags are set before the object is destroyed, so IsComplete answers true both before and
// after it disappears. Destroy comes last because no member may be used once the object is gone.
Routine loadScene::FinishDelay() {
    if (_is_playing_finish_delay) co_return;
    _is_playing_finish_delay = true;
    co_await Wait::EndOfFrame();
    Log::Info("UIAnim Complete");
    is_loading = false;
    load_complete = true;
    scene().Destroy(gameObject());
}

// The target keeps the red, green and blue the image has at the moment of the call; only the alpha
// differs. The lambdas hold a raw pointer, which is why the tween is linked to the image.
void loadScene::FadeAlpha(UIImage* image, float alpha, float time) {
    if (!image) return;
    Color to = image->color();
    to.a = alpha;
    Tweens::To([image] { return image->color(); }, [image](Color c) { image->SetColor(c); }, to, time)
        .SetLink(image);
}

// Unlike FadeAlpha this moves the alpha to the target's value too, and the image must not be null.
void loadScene::TweenColour(UIImage* image, Color to, float time) {
    Tweens::To([image] { return image->color(); }, [image](Color c) { image->SetColor(c); }, to, time)
        .SetLink(image);
}

// The first tile speaks for all of them, because SetIconColour gives every tile the same colour.
// This lets one tween drive the whole icon.
Color loadScene::IconColour() const {
    for (Transform* tile : image_icon->transform().children())
        if (UIImage* img = tile->gameObject()->GetComponent<UIImage>()) return img->color();
    return splash_pos_colour;
}

void loadScene::SetIconColour(Color c) {
    for (Transform* tile : image_icon->transform().children())
        if (UIImage* img = tile->gameObject()->GetComponent<UIImage>()) img->SetColor(c);
}

// The bar fades through its group, but the icon has none, so its alpha is carried in the tile
// colour.
void loadScene::FadeInLoadingBarAndIcon(float time) {
    Tweens::To([this] { return loading_bar_group->alpha; }, [this](float a) { loading_bar_group->alpha = a; },
               1, time)
        .SetLink(this);
    Tweens::To([this] { return IconColour(); }, [this](Color c) { SetIconColour(c); },
               Color(splash_pos_colour.r, splash_pos_colour.g, splash_pos_colour.b, 1), time)
        .SetLink(this);
}

void loadScene::FadeOutLoadingBar(float time) {
    Tweens::To([this] { return loading_bar_group->alpha; }, [this](float a) { loading_bar_group->alpha = a; },
               0, time)
        .SetLink(this);
}

void loadScene::AnimToPalette(float time) {
    const TavoPalette& pal = GameView::Instance()->currentPalette;
    TweenColour(image_bg, pal.GetBackgroundColour(), time);
    Tweens::To([this] { return IconColour(); }, [this](Color c) { SetIconColour(c); },
               pal.GetPositiveColour(), time)
        .SetLink(this);
    // The cell appears out of the icon, so it takes the icon's colour too.
    const Color p = pal.GetPositiveColour();
    // The alpha is carried over: it is still 0 here, and the cell stays hidden until
    // LoadSceneAsync places it and raises it to 1.
    image_cell->SetColor({p.r, p.g, p.b, image_cell->color().a});
}

// The start is read at the call, so the cell must already sit on its tile.
void loadScene::AnimCellToCenter(float time) {
    UIRect* r = image_cell->rectTransform();
    Tweens::Rotate(image_cell->transform(), {0, 0, 0}, time).SetEase(Ease::InOutQuad);
    const Vector3 from{r->anchoredPosition.x, r->anchoredPosition.y, 0};
    Tweens::To(from, Vector3::zero(), time,
               [r](Vector3 p) {
                   r->anchoredPosition = {p.x, p.y};
               })
        .SetEase(Ease::InOutQuad)
        .SetLink(image_cell);
}

void loadScene::AnimCellHeight(float time) {
    UIRect* r = image_cell->rectTransform();
    const Vector3 from{r->sizeDelta.x, r->sizeDelta.y, 0};
    Tweens::To(from, Vector3(LINE_SIZE.x, LINE_SIZE.y, 0), time,
               [r](Vector3 s) {
                   r->sizeDelta = {s.x, s.y};
               })
        .SetEase(Ease::InOutQuad)
        .SetLink(image_cell);
}

void loadScene::AnimPanelsOut(float time) {
    // The distance grows with the canvas width: a width of half REFERENCE_HEIGHT gives 360 * 0.5 =
    // 180. Without a canvas the ratio 0.5625, or 9:16, gives 202.5.
    const float travel =
        360 * (_canvas ? _canvas->rectTransform()->size().x / UICanvas::REFERENCE_HEIGHT : 0.5625f);
    // The sign sends the left panel to negative x and the right one to positive x. Both start from
    // 0, where Stretch left them, and each tween copies its own rectangle pointer because the loop
    // variable does not outlive the pass.
    for (auto [panel, dir] : {std::pair{left_panel, -1.0f}, std::pair{right_panel, 1.0f}}) {
        UIRect* r = panel->rectTransform();
        Tweens::To(0, dir * travel, time,
                   [r](float x) {
                       r->anchoredPosition = {x, 0};
                   })
            .SetEase(Ease::InOutQuad)
            .SetLink(panel);
    }
}
