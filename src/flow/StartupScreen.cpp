// The start-up screen and its hand-over animation.
#include "flow/StartupScreen.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Wake.h"
#include "flow/StartupLayout.h"
#include "render/GameView.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"

#include <cstdio>

namespace {
using namespace StartupLayout;

// Covers the screen while the game loads, then hands over with an animation in which one icon tile
// becomes a vertical line that splits into two parting panels. Init builds every piece, Update
// waits out a short delay, starts the loading routine and eases the bar, and LoadSceneAsync runs
// the steps in order, following most tweens with a wait of the same length. Load progress and
// audio readiness come from callbacks, and an unset one counts as finished. FinishDelay marks the
// end and destroys the object.
std::string TwoDecimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A plain image on the start-up canvas, coloured by the screen itself (not by the palette).
UIImage* Plain(GameObject* parent, const char* name, Vector2 size, int order) {
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    go->AddComponent<UIRect>()->sizeDelta = size;
    UIImage* img = go->AddComponent<UIImage>();
    img->SetSortingOrder(order);
    img->raycastTarget = false;
    return img;
}

// With the size delta at zero the rectangle exactly fills the span between its anchors. Where both
// anchors meet on an axis, as for the panel borders, its extent there is zero until the caller
// sets a size.
void Stretch(UIRect* r, Vector2 min, Vector2 max, Vector2 pivot) {
    r->anchorMin = min;
    r->anchorMax = max;
    r->pivot = pivot;
    r->sizeDelta = {0, 0};
    r->anchoredPosition = {0, 0};
}
} // namespace

bool StartupScreen::IsComplete() {
    // The object destroys itself when done, so a missing instance has to count as complete.
    return !Exists() || Instance()->loadComplete;
}

void StartupScreen::Init() {
    canvas_ = UIBuild::Canvas(GetScene(), "Start-up Canvas", UICanvas::Mode::Screen);
    canvas_->GetTransform().SetParent(&GetTransform(), false);
    GameObject* root = canvas_->GetGameObject();

    splashBgColour = Color::Black();
    imageBg = Plain(root, "Background", {1, 1}, kOrder);
    Stretch(imageBg->RectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f});
    // The backdrop takes every press until the hand-over is done.
    imageBg->raycastTarget = true;
    imageBg->SetColor(Color::Black());

    imageIcon = UIBuild::Node(root, "Icon", {kTileStep * 4, kTileStep * 3});
    // Rows are the outer loop, so tiles are created in the order a + 4 * b, the numbering PickTile
    // uses.
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 4; ++a) {
            UIImage* tile = Plain(imageIcon->GetGameObject(), "Tile", {kTile, kTile}, kOrder + 1);
            tile->RectTransform()->anchoredPosition = TileAt(a, b);
        }

    // As large as a tile and one order above, so it can cover the tile it starts from.
    imageCell = Plain(root, "Cell", {kTile, kTile}, kOrder + 2);

    GameObject* bar = UIBuild::Node(root, "Loading Bar", kBarSize)->GetGameObject();
    bar->GetComponent<UIRect>()->anchoredPosition = kBarPosition;
    loadingBarGroup = bar->AddComponent<UIGroupAlpha>();
    // The frame is 3 units larger on each side, 146 by 16, and the inside covers its middle,
    // leaving a thin border.
    UIImage* frame = Plain(bar, "Frame", kBarSize + Vector2(2 * kBarFrame, 2 * kBarFrame), kOrder + 1);
    frame->SetColor(splashPosColour);
    UIImage* inside = Plain(bar, "Inside", kBarSize, kOrder + 2);
    inside->SetColor(splashBgColour);
    UIImage* fill = Plain(bar, "Bar", kBarSize, kOrder + 3);
    fill->SetColor(splashPosColour);
    loadingBar = fill->RectTransform();
    // Anchored and pivoted at the left edge, so a growing width extends the bar to the right only.
    loadingBar->anchorMin = loadingBar->anchorMax = loadingBar->pivot = {0, 0.5f};

    leftPanel = Plain(root, "Left Panel", {1, 1}, kOrder + 4);
    Stretch(leftPanel->RectTransform(), {0, 0}, {0.5f, 1}, {1, 0.5f});
    rightPanel = Plain(root, "Right Panel", {1, 1}, kOrder + 4);
    Stretch(rightPanel->RectTransform(), {0.5f, 0}, {1, 1}, {0, 0.5f});
    leftPanelBorder = Plain(leftPanel->GetGameObject(), "Border", {1, 1}, kOrder + 5);
    // Sits on the panel's inner edge and reaches inwards. The two borders of 10 units together
    // match the 20 units of the stretched cell.
    Stretch(leftPanelBorder->RectTransform(), {1, 0}, {1, 1}, {1, 0.5f});
    leftPanelBorder->RectTransform()->sizeDelta = {kPanelBorder, 0};
    rightPanelBorder = Plain(rightPanel->GetGameObject(), "Border", {1, 1}, kOrder + 5);
    Stretch(rightPanelBorder->RectTransform(), {0, 0}, {0, 1}, {0, 0.5f});
    rightPanelBorder->RectTransform()->sizeDelta = {kPanelBorder, 0};

    // Everything but the backdrop starts invisible.
    imageCell->SetColor({splashPosColour.r, splashPosColour.g, splashPosColour.b, 0});
    SetIconColour({splashPosColour.r, splashPosColour.g, splashPosColour.b, 0});
    leftPanelBorder->SetColor({splashPosColour.r, splashPosColour.g, splashPosColour.b, 0});
    rightPanelBorder->SetColor({splashPosColour.r, splashPosColour.g, splashPosColour.b, 0});
    leftPanel->SetColor({0, 0, 0, 0});
    rightPanel->SetColor({0, 0, 0, 0});
    // The bar is hidden through its group, so its three images keep their opaque colours.
    loadingBarGroup->alpha = 0;
    loadingBarVal_ = loadingVel_ = 0;
    UpdateLoadingBar();
    loadingBarFadedOut = false;
}

void StartupScreen::Start() {
    timer_ = 0;
}

void StartupScreen::OnDestroy() {
    Singleton<StartupScreen>::OnDestroy();
}

float StartupScreen::Progress() const {
    // With no callback the progress is 1, so the routine does not wait for loading at all.
    return loadProgress ? Mathf::Clamp01(loadProgress()) : 1.0f;
}

void StartupScreen::Update() {
    if (loadComplete) return;
    timer_ += Time::SinceLastFrame();
    if (timer_ >= kStartDelay) {
        StartLoadingScene();
        // Parks the timer for 20 seconds, because isLoading is raised only after the fade-in and
        // could not yet stop a second start. If loading outlasts that, the next attempt meets the
        // raised flag and does nothing.
        timer_ = -20;
    } else if (timer_ >= 0) {
        // Asks to be woken when the rest of the delay has passed.
        Wake::AfterSeconds(kStartDelay - timer_);
    }
    if (isLoading) {
        // Caps the step, so a half-second hitch during loading moves the bar by only 0.07 seconds'
        // worth instead of making it jump.
        const float dt = std::min(Time::DeltaTime(), 0.07f);
        loadingBarVal_ =
            Mathf::Clamp01(Mathf::SmoothDamp(loadingBarVal_, Progress(), loadingVel_, 0.2f, dt, 10));
        UpdateLoadingBar();
    }
}

void StartupScreen::UpdateLoadingBar() {
    // At 0.5 the bar is 70 of its 140 units wide.
    if (loadingBar) loadingBar->sizeDelta = {loadingBarVal_ * kBarSize.x, kBarSize.y};
}

int StartupScreen::PickTile() {
    const int a = Random::Range(0, 4);
    const int b = Random::Range(0, 3);
    // Packs column and row into one number: column 2 of row 1 gives 6, which LoadSceneAsync splits
    // again into 6 % 4 = 2 and 6 / 4 = 1, at (25, -25).
    return a + 4 * b;
}

void StartupScreen::StartLoadingScene() {
    if (!isLoading) StartRoutine(LoadSceneAsync());
}

Routine StartupScreen::LoadSceneAsync() {
    // Taken before the first wait, so debugLoadTime includes the fade-in.
    const float started = Time::RealtimeSinceStartup();
    if (isLoading) co_return;
    co_await Wait::EndOfFrame();
    Log::Info("Started loading " + TwoDecimals(Time::GetTime()));
    FadeInLoadingBarAndIcon(kTimeTweenAlpha);
    co_await Wait::Seconds(kTimeTweenAlpha);
    co_await Wait::EndOfFrame();

    // Update moves the bar only while this is set, so it starts to fill after it has faded in.
    isLoading = true;
    // Waits for the real progress, not the eased bar, which may still be catching up during the
    // delay that follows.
    co_await Wait::Until([this] { return Progress() >= 1; });
    debugLoadTime = Time::RealtimeSinceStartup() - started;
    Log::Info("Loading done " + TwoDecimals(Time::GetTime()));
    co_await Wait::Seconds(kTimeAfterSceneLoadDelay);

    // Raised before the audio wait, while the bar is still on screen; its fade starts further
    // down.
    loadingBarFadedOut = true;
    co_await Wait::EndOfFrame();
    float waited = 0;
    auto ready = [this] { return !audioReady || audioReady(); };
    // Missing audio must not block the start for good, so the wait gives up after kAudioWait and
    // the routine goes on with a warning.
    while (!ready() && waited < kAudioWait) {
        co_await Wait::EndOfFrame();
        waited += Time::DeltaTime();
    }
    if (!ready())
        Log::Warning("The audio did not load within " + TwoDecimals(kAudioWait) + " s; starting without it");
    Log::Info("AudioLoaded t: " + TwoDecimals(waited));
    co_await Wait::EndOfFrame();
    co_await Wait::Seconds(kTimeAfterAudioLoadDelay);

    FadeOutLoadingBar(kTimeTweenAlpha);
    AnimToPalette(kTimeTweenAlpha);
    co_await Wait::EndOfFrame();

    cellTile_ = PickTile();
    imageCell->RectTransform()->anchoredPosition = TileAt(cellTile_ % 4, cellTile_ / 4);
    const Color cell = imageCell->GetColor();
    // Only the alpha changes; AnimToPalette has already given the cell the palette's colour.
    imageCell->SetColor({cell.r, cell.g, cell.b, 1});
    for (Transform* tile : imageIcon->GetTransform().Children())
        FadeAlpha(tile->GetGameObject()->GetComponent<UIImage>(), 0, kTimeTweenAlpha);
    co_await Wait::Seconds(kTimeTweenAlpha);

    AnimCellToCenter(kTimeAnimCellPos);
    co_await Wait::Seconds(kTimeAnimCellPos);
    AnimCellHeight(kTimeAnimCellSize);
    co_await Wait::Seconds(kTimeAnimCellSize);

    // The panels turn opaque in one step. They have the colour the backdrop was tweened to, and
    // their borders stand where the stretched cell is, so the swap should not show.
    const Palette& pal = GameView::Instance()->currentPalette;
    leftPanel->SetColor(pal.GetBackgroundColour());
    rightPanel->SetColor(pal.GetBackgroundColour());
    leftPanelBorder->SetColor(pal.GetPositiveColour());
    rightPanelBorder->SetColor(pal.GetPositiveColour());
    co_await Wait::EndOfFrame();

    // Removed a frame after the panels were coloured, so that the game behind is not exposed
    // before they cover it.
    imageBg->GetGameObject()->SetActive(false);
    imageCell->GetGameObject()->SetActive(false);
    imageIcon->GetGameObject()->SetActive(false);
    co_await Wait::EndOfFrame();

    AnimPanelsOut(kTimeAnimPanels);
    co_await Wait::Seconds(kTimeAnimPanels);
    co_await FinishDelay();
}

Routine StartupScreen::FinishDelay() {
    if (isPlayingFinishDelay_) co_return;
    isPlayingFinishDelay_ = true;
    co_await Wait::EndOfFrame();
    Log::Info("UIAnim Complete");
    isLoading = false;
    // Set before the destruction, so IsComplete is already true should the instance still exist
    // for a moment.
    loadComplete = true;
    GetScene().Destroy(GetGameObject());
}

void StartupScreen::FadeAlpha(UIImage* image, float alpha, float time) {
    if (!image) return;
    Color to = image->GetColor();
    to.a = alpha;
    // Starts from the image's current colour and keeps its red, green and blue as they were at the
    // call. The link ties the tween to the image its lambdas capture.
    Tweens::To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, to, time)
        .SetLink(image);
}

void StartupScreen::TweenColour(UIImage* image, Color to, float time) {
    Tweens::To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, to, time)
        .SetLink(image);
}

// The first tile speaks for the whole icon, since SetIconColour paints all of them alike. This
// lets a single tween drive twelve images.
Color StartupScreen::IconColour() const {
    for (Transform* tile : imageIcon->GetTransform().Children())
        if (UIImage* img = tile->GetGameObject()->GetComponent<UIImage>()) return img->GetColor();
    return splashPosColour;
}

void StartupScreen::SetIconColour(Color c) {
    for (Transform* tile : imageIcon->GetTransform().Children())
        if (UIImage* img = tile->GetGameObject()->GetComponent<UIImage>()) img->SetColor(c);
}

void StartupScreen::FadeInLoadingBarAndIcon(float time) {
    Tweens::To([this] { return loadingBarGroup->alpha; }, [this](float a) { loadingBarGroup->alpha = a; }, 1,
               time)
        .SetLink(this);
    // The icon is not inside the bar's group, so it needs a tween of its own; only its alpha
    // changes here.
    Tweens::To([this] { return IconColour(); }, [this](Color c) { SetIconColour(c); },
               Color(splashPosColour.r, splashPosColour.g, splashPosColour.b, 1), time)
        .SetLink(this);
}

void StartupScreen::FadeOutLoadingBar(float time) {
    Tweens::To([this] { return loadingBarGroup->alpha; }, [this](float a) { loadingBarGroup->alpha = a; }, 0,
               time)
        .SetLink(this);
}

void StartupScreen::AnimToPalette(float time) {
    const Palette& pal = GameView::Instance()->currentPalette;
    TweenColour(imageBg, pal.GetBackgroundColour(), time);
    Tweens::To([this] { return IconColour(); }, [this](Color c) { SetIconColour(c); },
               pal.GetPositiveColour(), time)
        .SetLink(this);
    // The cell appears out of the icon, so it takes the icon's colour too.
    const Color p = pal.GetPositiveColour();
    // Keeps the cell's alpha, still 0 at this point; LoadSceneAsync makes it visible once it is
    // placed on its tile.
    imageCell->SetColor({p.r, p.g, p.b, imageCell->GetColor().a});
}

void StartupScreen::AnimCellToCenter(float time) {
    UIRect* r = imageCell->RectTransform();
    Tweens::Rotate(imageCell->GetTransform(), {0, 0, 0}, time).SetEase(Ease::InOutQuad);
    const Vector3 from{r->anchoredPosition.x, r->anchoredPosition.y, 0};
    Tweens::To(from, Vector3::Zero(), time,
               [r](Vector3 p) {
                   r->anchoredPosition = {p.x, p.y};
               })
        .SetEase(Ease::InOutQuad)
        .SetLink(imageCell);
}

void StartupScreen::AnimCellHeight(float time) {
    UIRect* r = imageCell->RectTransform();
    // Width and height change together: the 40 by 40 cell narrows to 20 while it grows to 720.
    const Vector3 from{r->sizeDelta.x, r->sizeDelta.y, 0};
    Tweens::To(from, Vector3(kLineSize.x, kLineSize.y, 0), time,
               [r](Vector3 s) {
                   r->sizeDelta = {s.x, s.y};
               })
        .SetEase(Ease::InOutQuad)
        .SetLink(imageCell);
}

void StartupScreen::AnimPanelsOut(float time) {
    // Comes to half the canvas width, which is the width of one panel, so each ends just outside
    // the screen: 640 units on a canvas 1280 wide. Without a canvas the ratio 0.5625 gives 202.5.
    const float travel =
        360 * (canvas_ ? canvas_->RectTransform()->size().x / UICanvas::kReferenceHeight : 0.5625f);
    for (auto [panel, dir] : {std::pair{leftPanel, -1.0f}, std::pair{rightPanel, 1.0f}}) {
        UIRect* r = panel->RectTransform();
        // The lambda copies the pointer r, because the tween runs on after this loop has ended.
        Tweens::To(0, dir * travel, time,
                   [r](float x) {
                       r->anchoredPosition = {x, 0};
                   })
            .SetEase(Ease::InOutQuad)
            .SetLink(panel);
    }
}
