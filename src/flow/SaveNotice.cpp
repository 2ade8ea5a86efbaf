// The message on screen while this run's progress cannot be saved, chosen by what keeps it off the disk.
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

#include <limits>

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

std::string SaveNotice::TermFor(PlayerPrefsManager::SaveTrouble trouble, Storage::WriteFault fault) {
    using Trouble = PlayerPrefsManager::SaveTrouble;
    using Fault = Storage::WriteFault;
    switch (trouble) {
    case Trouble::None:
        return "";
    case Trouble::Unreadable:
        return "save_unreadable";
    case Trouble::NoFolder:
        return "save_no_folder";
    case Trouble::DamagedUnkept:
        return fault == Fault::NoSpace      ? "save_damaged_full"
               : fault == Fault::NotAllowed ? "save_damaged_denied"
                                            : "save_damaged_other";
    case Trouble::WriteFailing:
        return fault == Fault::NoSpace      ? "save_failing_full"
               : fault == Fault::NotAllowed ? "save_failing_denied"
               : fault == Fault::NoFolder   ? "save_failing_missing"
                                            : "save_failing_other";
    }
    return "";
}

void SaveNotice::Build() {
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
    _text =
        UIBuild::Text(panel->gameObject(), "Text", AGAIN_TERM, FONT_SIZE, UIBuild::COL::POSITIVE, ORDER + 2);
    _text->rectTransform()->SetSize({WIDTH - 40, HEIGHT - 20});

    UIButton* button = rim->gameObject()->AddComponent<UIButton>();
    button->EventClick.Add([this] { Dismiss(); });
}

UIRect* SaveNotice::panel() const {
    return _group ? _group->gameObject()->GetComponent<UIRect>() : nullptr;
}

bool SaveNotice::IsShown() const {
    return _group && _group->gameObject()->activeSelf() && _group->alpha > 0;
}

void SaveNotice::Dismiss() {
    if (!_group || _dismissed) return;
    _dismissed = true;
    if (!IsShown()) {
        _group->gameObject()->SetActive(false);
        return;
    }
    // Fade out from wherever it stands.
    _time = std::min(_time, _shown - FADE_TIME * (1 - _group->alpha));
}

void SaveNotice::Show(const std::string& term, float time) {
    if (!_group) Build();
    const bool shown = IsShown();
    _text->SetTerm(term);
    _time = time;
    _dismissed = false;
    // Already up, it keeps its place with the new words; otherwise it fades in once the start-up screen
    // has handed over.
    _shown = shown ? FADE_TIME * _group->alpha : -1;
    _group->gameObject()->SetActive(true);
}

void SaveNotice::Follow(PlayerPrefsManager::SaveTrouble trouble, Storage::WriteFault fault) {
    if (trouble == _trouble && fault == _fault) return;
    const bool wasFailing = _trouble == PlayerPrefsManager::SaveTrouble::WriteFailing;
    _trouble = trouble;
    _fault = fault;
    const std::string term = TermFor(trouble, fault);
    if (trouble == PlayerPrefsManager::SaveTrouble::WriteFailing)
        Show(term, std::numeric_limits<float>::infinity());
    else if (!term.empty())
        Show(term, SHOW_TIME);
    else if (wasFailing)
        Show(AGAIN_TERM, AGAIN_TIME);
    else
        Dismiss(); // the trouble went away otherwise (a reset of all data): nothing more to tell
}

void SaveNotice::Update() {
    if (PlayerPrefsManager::Exists())
        Follow(PlayerPrefsManager::Instance()->saveTrouble(), PlayerPrefsManager::Instance()->writeFault());
    // Told once, unless the save data has a trouble of its own to tell.
    if (_savedElsewhere && !_toldElsewhere) {
        _toldElsewhere = true;
        if (_trouble == PlayerPrefsManager::SaveTrouble::None) Show(ELSEWHERE_TERM, SHOW_TIME);
    }
    if (!_group || !_group->gameObject()->activeSelf()) return;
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
    const float out = Mathf::Clamp01((_time + FADE_TIME - _shown) / FADE_TIME);
    _group->alpha = std::min(in, out);
    _group->interactable = _group->alpha > 0;
    if (_group->alpha <= 0 && _shown > _time) _group->gameObject()->SetActive(false);
}
