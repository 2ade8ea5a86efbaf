// The message on screen when this run's progress cannot be saved.
#include "flow/SaveNotice.h"

#include "engine/Maths.h"
#include "engine/Time.h"
#include "flow/loadScene.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

namespace {
// Above every screen and the start-up screen's panels.
constexpr int ORDER = 900;
// In the screen canvas's units (720 tall): the panel, its rim, its gap to the top edge, the text size.
constexpr float WIDTH = 660;
constexpr float HEIGHT = 150;
constexpr float RIM = 3;
constexpr float TOP_GAP = 70; // clear of the pause button in the corner
constexpr float SIDE_GAP = 16;
constexpr float FONT_SIZE = 22;
} // namespace

void SaveNotice::Start() {
    // Nearly always there is nothing to tell: the behaviour then leaves the frame's updates.
    if (PlayerPrefsManager::Exists() && PlayerPrefsManager::Instance()->SaveUnreadable())
        Build("save_unreadable");
    else if (_savedElsewhere)
        Build("save_other_copy");
    else
        SetEnabled(false);
}

void SaveNotice::Build(const char* term) {
    UICanvas* canvas = UIBuild::Canvas(scene(), "Save Notice Canvas", UICanvas::Mode::Screen);
    canvas->transform().SetParent(&transform(), false);
    _canvas = canvas;
    UIRect* panel = UIBuild::Node(canvas->gameObject(), "Save Notice", {WIDTH + 2 * RIM, HEIGHT + 2 * RIM});
    panel->Anchor({0.5f, 1});
    panel->anchoredPosition = {0, -TOP_GAP};
    _group = panel->gameObject()->AddComponent<UIGroupAlpha>();
    _group->alpha = 0;

    UIImage* rim = UIBuild::Image(panel->gameObject(), "Rim", {WIDTH + 2 * RIM, HEIGHT + 2 * RIM},
                                  UIBuild::COL::POSITIVE, ORDER);
    rim->raycastTarget = true;
    UIImage* fill =
        UIBuild::Image(panel->gameObject(), "Fill", {WIDTH, HEIGHT}, UIBuild::COL::BACKGROUND, ORDER + 1);
    fill->raycastTarget = false;
    _text = UIBuild::Text(panel->gameObject(), "Text", term, FONT_SIZE, UIBuild::COL::POSITIVE, ORDER + 2);
    _text->rectTransform()->SetSize({WIDTH - 40, HEIGHT - 20});

    UIButton* button = rim->gameObject()->AddComponent<UIButton>();
    button->EventClick.Add([this] { Dismiss(); });
}

UIRect* SaveNotice::panel() const {
    return _group ? _group->gameObject()->GetComponent<UIRect>() : nullptr;
}

bool SaveNotice::IsShown() const {
    return _group && _group->alpha > 0;
}

void SaveNotice::Dismiss() {
    if (!_group || _dismissed) return;
    _dismissed = true;
    // Fade out from wherever it stands.
    _shown = std::max(_shown, SHOW_TIME + FADE_TIME * (1 - _group->alpha));
}

void SaveNotice::Update() {
    // A narrow (portrait) screen shrinks the whole panel, text included, to its width.
    const float room = _canvas->rectTransform()->size().x - 2 * SIDE_GAP;
    const float scale = std::min(1.0f, room / (WIDTH + 2 * RIM));
    _group->transform().localScale = {scale, scale, 1};
    if (_shown < 0) {
        if (!loadScene::IsComplete()) return;
        _shown = 0;
    }
    _shown += Time::unscaledDeltaTime();
    const float in = Mathf::Clamp01(_shown / FADE_TIME);
    const float out = Mathf::Clamp01((SHOW_TIME + FADE_TIME - _shown) / FADE_TIME);
    _group->alpha = std::min(in, out);
    _group->interactable = _group->alpha > 0;
    if (_group->alpha <= 0 && _shown > SHOW_TIME) {
        scene().Destroy(_group->gameObject());
        _group = nullptr;
        SetEnabled(false);
    }
}
