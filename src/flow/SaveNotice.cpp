// The message on screen while this run's progress cannot be saved, chosen by what keeps it off the disk.
#include "flow/SaveNotice.h"

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Maths.h"
#include "engine/Mesh.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Wake.h"
#include "flow/StartupScreen.h"
#include "progress/SaveData.h"
#include "ui/ScreenSpace.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Above every screen and the start-up screen's panels.
constexpr int kOrder = 900;
// In the screen canvas's units (720 tall): the panel, its rim, its gap to the top edge, the text size.
constexpr float kWidth = 660;
constexpr float kHeight = 150;
constexpr float kRim = 3;
constexpr float kTopGap = 70; // clear of the pause button in the corner
// How far it may reach up over a title it would otherwise cut, and down over texts below.
constexpr float kLeastTopGap = 12;
constexpr float kMostHeight = 330;
// A text's lines are taken this much taller than their glyphs, so the estimate holds the ink of every
// font.
constexpr float kLineSpacing = 1.3f;
// A shape fainter than this is not seen; one taller than this is a veil or a panel it is shown over, and
// hides what is below it when it is this opaque.
constexpr float kSeenAlpha = 0.1f;
constexpr float kLargestShape = 300;
constexpr float kCoverAlpha = 0.9f;
// How quickly it follows a new layout below it, per second.
constexpr float kFollowRate = 14;
constexpr float kSideGap = 16;
constexpr float kFontSize = 22;
// The keys a player tries on a message: the back key and the keys that press a button.
constexpr KeyCode kDismissKeys[] = {KeyCode::Escape, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space};
} // namespace

std::string SaveNotice::TermFor(SaveData::SaveTrouble trouble, Storage::WriteFault fault) {
    using Trouble = SaveData::SaveTrouble;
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

std::string SaveNotice::SettingsTermFor(Storage::WriteFault fault) {
    using Fault = Storage::WriteFault;
    switch (fault) {
    case Fault::None:
        return "";
    case Fault::NoSpace:
        return "settings_failing_full";
    case Fault::NotAllowed:
        return "settings_failing_denied";
    case Fault::NoFolder:
        return "settings_failing_missing";
    case Fault::Other:
        return "settings_failing_other";
    }
    return "";
}

std::vector<std::string> SaveNotice::Terms() {
    using Trouble = SaveData::SaveTrouble;
    using Fault = Storage::WriteFault;
    std::vector<std::string> terms = {kAgainTerm, kElsewhereTerm, kSettingsAgainTerm};
    auto add = [&](const std::string& term) {
        if (std::find(terms.begin(), terms.end(), term) == terms.end()) terms.push_back(term);
    };
    for (Fault f : {Fault::NoSpace, Fault::NotAllowed, Fault::NoFolder, Fault::Other}) {
        for (Trouble t :
             {Trouble::Unreadable, Trouble::DamagedUnkept, Trouble::NoFolder, Trouble::WriteFailing})
            add(TermFor(t, f));
        add(SettingsTermFor(f));
    }
    return terms;
}

void SaveNotice::Build() {
    UICanvas* canvas = UIBuild::Canvas(GetScene(), "Save Notice Canvas", UICanvas::Mode::Screen);
    canvas->GetTransform().SetParent(&GetTransform(), false);
    canvas_ = canvas;
    UIRect* panel =
        UIBuild::Node(canvas->GetGameObject(), "Save Notice", {kWidth + 2 * kRim, kHeight + 2 * kRim});
    panel->Anchor({0.5f, 1});
    panel->anchoredPosition = {0, -kTopGap};
    group_ = panel->GetGameObject()->AddComponent<UIGroupAlpha>();
    group_->alpha = 0;

    UIImage* rim = UIBuild::Image(panel->GetGameObject(), "Rim", {kWidth + 2 * kRim, kHeight + 2 * kRim},
                                  UIBuild::COL::POSITIVE, kOrder);
    rim_ = rim->GetGameObject()->GetComponent<UIRect>();
    rim->raycastTarget = true;
    UIImage* fill = UIBuild::Image(panel->GetGameObject(), "Fill", {kWidth, kHeight},
                                   UIBuild::COL::BACKGROUND, kOrder + 1);
    fill->raycastTarget = false;
    fill_ = fill->GetGameObject()->GetComponent<UIRect>();
    top_ = kTopGap;
    height_ = kHeight + 2 * kRim;
    text_ = UIBuild::Text(panel->GetGameObject(), "Text", kAgainTerm, kFontSize, UIBuild::COL::POSITIVE,
                          kOrder + 2);
    text_->RectTransform()->SetSize({kWidth - 40, kHeight - 20});

    UIButton* button = rim->GetGameObject()->AddComponent<UIButton>();
    button->eventClick.Add([this] { Dismiss(); });
}

UIRect* SaveNotice::Panel() const {
    return group_ ? group_->GetGameObject()->GetComponent<UIRect>() : nullptr;
}

bool SaveNotice::IsShown() const {
    return group_ && group_->GetGameObject()->ActiveSelf() && group_->alpha > 0;
}

void SaveNotice::Dismiss() {
    if (!group_ || dismissed_) return;
    dismissed_ = true;
    if (!IsShown()) {
        group_->GetGameObject()->SetActive(false);
        return;
    }
    // Fade out from wherever it stands.
    time_ = std::min(time_, shown_ - kFadeTime * (1 - group_->alpha));
}

void SaveNotice::Show(const std::string& term, float time) {
    if (!group_) Build();
    const bool shown = IsShown();
    text_->SetTerm(term);
    time_ = time;
    dismissed_ = false;
    // Already up, it keeps its place with the new words; otherwise it fades in once the start-up screen
    // has handed over.
    shown_ = shown ? kFadeTime * group_->alpha : -1;
    group_->GetGameObject()->SetActive(true);
}

void SaveNotice::Follow(SaveData::SaveTrouble trouble, Storage::WriteFault fault) {
    if (trouble == trouble_ && fault == fault_) return;
    const bool wasFailing = trouble_ == SaveData::SaveTrouble::WriteFailing;
    trouble_ = trouble;
    fault_ = fault;
    const std::string term = TermFor(trouble, fault);
    if (trouble == SaveData::SaveTrouble::WriteFailing)
        Show(term, std::numeric_limits<float>::infinity());
    else if (!term.empty())
        Show(term, kShowTime);
    else if (settingsFault_ != Storage::WriteFault::None)
        Show(SettingsTermFor(settingsFault_), std::numeric_limits<float>::infinity());
    else if (wasFailing)
        Show(kAgainTerm, kAgainTime);
    else
        Dismiss(); // the trouble went away otherwise (a reset of all data): nothing more to tell
}

void SaveNotice::FollowSettings(Storage::WriteFault fault) {
    if (fault == settingsFault_) return;
    const bool wasFailing = settingsFault_ != Storage::WriteFault::None;
    settingsFault_ = fault;
    // The save's own trouble, told already, comes first.
    if (!TermFor(trouble_, fault_).empty()) return;
    if (fault != Storage::WriteFault::None)
        Show(SettingsTermFor(fault), std::numeric_limits<float>::infinity());
    else if (wasFailing)
        Show(kSettingsAgainTerm, kAgainTime);
}

void SaveNotice::TakeKeys() {
    // Up, not on its way out: once sent away it leaves the keys alone.
    if (dismissed_ || shown_ < 0 || shown_ > time_ || !IsShown()) return;
    bool taken = false;
    for (KeyCode key : kDismissKeys) taken = Input::TakeKeyDown(key) || taken;
    if (taken) Dismiss();
}

void SaveNotice::Update() {
    if (SaveData::Exists())
        Follow(SaveData::Instance()->GetSaveTrouble(), SaveData::Instance()->GetWriteFault());
    FollowSettings(Prefs::WriteFault());
    // Told once, unless the save data has a trouble of its own to tell.
    if (savedElsewhere_ && !toldElsewhere_) {
        toldElsewhere_ = true;
        if (trouble_ == SaveData::SaveTrouble::None) Show(kElsewhereTerm, kShowTime);
    }
    if (!group_ || !group_->GetGameObject()->ActiveSelf()) return;
    // A narrow (portrait) screen shrinks the whole panel, text included, to its width.
    const float room = canvas_->RectTransform()->size().x - 2 * kSideGap;
    const float scale = std::min(1.0f, room / (kWidth + 2 * kRim));
    group_->GetTransform().localScale = {scale, scale, 1};
    KeepEdgesOffWhatIsBelow(scale);
    if (shown_ < 0) {
        if (!StartupScreen::IsComplete()) return;
        shown_ = 0;
    }
    TakeKeys();
    shown_ += Time::UnscaledSinceLastFrame();
    // Shown and still: the fade out begins at time_.
    if (shown_ < time_) Wake::AfterRealSeconds(time_ - shown_);
    const float in = Mathf::Clamp01(shown_ / kFadeTime);
    const float out = Mathf::Clamp01((time_ + kFadeTime - shown_) / kFadeTime);
    group_->alpha = std::min(in, out);
    group_->interactable = group_->alpha > 0;
    if (group_->alpha <= 0 && shown_ > time_) group_->GetGameObject()->SetActive(false);
}

SaveNotice::Band SaveNotice::PlaceOver(const std::vector<Band>& pieces, float top, float height) {
    // An edge may stand where it keeps kClearance from every piece's edges: a piece is then wholly
    // above, below or inside. Edges are tried where they stand first, then just past each piece.
    auto clear = [&pieces](float y) {
        return std::all_of(pieces.begin(), pieces.end(), [y](const Band& piece) {
            return y <= piece.top - kClearance + 1e-3f || y >= piece.bottom + kClearance - 1e-3f;
        });
    };
    std::vector<float> edges;
    for (const Band& piece : pieces) {
        edges.push_back(piece.top - kClearance);
        edges.push_back(piece.bottom + kClearance);
    }
    std::sort(edges.begin(), edges.end());
    // The top: where it is, else reaching up over what it would cut, else stepping down below it.
    float placedTop = top;
    if (!clear(top)) {
        auto up = std::find_if(edges.rbegin(), edges.rend(),
                               [&](float y) { return y < top && y >= kLeastTopGap && clear(y); });
        auto down = std::find_if(edges.begin(), edges.end(),
                                 [&](float y) { return y > top && y <= top + height && clear(y); });
        if (up != edges.rend())
            placedTop = *up;
        else if (down != edges.end())
            placedTop = *down;
    }
    // The bottom: below its text, at the first place clear of everything, within its largest height.
    const float least = std::max(top, placedTop) + height;
    float bottom = least;
    if (!clear(least)) {
        auto below = std::find_if(edges.begin(), edges.end(), [&](float y) {
            return y > least && y <= placedTop + kMostHeight && clear(y);
        });
        if (below != edges.end()) bottom = *below;
    }
    return {placedTop, bottom};
}

void SaveNotice::KeepEdgesOffWhatIsBelow(float scale) {
    // Every text and interface shape shown outside the notice, as a band from the window's top edge down,
    // with its drawing order, found where the game camera shows it. What an opaque veil across the whole
    // window hides (the screen below a settings screen) is not seen, so it is not cut either.
    const Camera* camera = ScreenSpace::GameCamera();
    const int width = Display::Width(), height = Display::Height();
    if (!camera || width <= 0 || height <= 0) return;
    const ScreenMapping map = ScreenMapping::Of(*camera, width, height);
    const float unitsPerPixel = canvas_->RectTransform()->size().y / float(height);
    const Transform& canvas = canvas_->GetTransform();
    auto own = [&canvas](const Transform* t) {
        for (; t; t = t->Parent())
            if (t == &canvas) return true;
        return false;
    };
    struct Piece {
        Band band;
        int order;
    };
    std::vector<Piece> pieces;
    int coverOrder = std::numeric_limits<int>::min();
    const float largest = kLargestShape / unitsPerPixel;
    // Adds the piece spanning pixels lo..hi; one as wide as the window and as tall as much of it is a veil
    // or a panel the notice is shown over, not one it cuts.
    auto add = [&](Vector2 lo, Vector2 hi, int order, float alpha) {
        if (hi.x < 0 || lo.x > float(width) || hi.y < 0 || lo.y > float(height)) return; // off the window
        if (hi.y - lo.y > largest) {
            if (alpha >= kCoverAlpha && lo.x <= 0 && hi.x >= float(width))
                coverOrder = std::max(coverOrder, order);
            return;
        }
        pieces.push_back({{lo.y * unitsPerPixel, hi.y * unitsPerPixel}, order});
    };
    auto grow = [](Vector2& lo, Vector2& hi, Vector2 at) {
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    };
    constexpr float kFar = std::numeric_limits<float>::infinity();
    for (const MeshRenderer* drawn : MeshRenderer::All()) {
        // As the draw list takes them: this scene's, with triangles to draw; the scenery behind everything
        // (the background's tiles) is what it is shown over.
        if (!drawn->visible || drawn->backdrop || &drawn->GetScene() != &GetScene() ||
            drawn->GetMesh().triangles.empty() || !drawn->IsActiveAndEnabled() || own(&drawn->GetTransform()))
            continue;
        const Mesh& mesh = drawn->GetMesh();
        const float tint = drawn->tint->a;
        Vector2 lo{kFar, kFar}, hi{-kFar, -kFar};
        float alpha = 0;
        for (size_t i = 0; i < mesh.vertices.size() && i < mesh.colors.size(); ++i) {
            if (mesh.colors[i].a * tint < kSeenAlpha) continue;
            grow(lo, hi, map(drawn->GetTransform().TransformPoint(mesh.vertices[i])));
            alpha = std::max(alpha, mesh.colors[i].a * tint);
        }
        if (hi.y >= lo.y) add(lo, hi, drawn->sortingOrder, alpha);
    }
    for (const TextLabel* label : TextLabel::All()) {
        if (!label->visible || !label->IsActiveAndEnabled() || &label->GetScene() != &GetScene() ||
            label->screenSpace || label->alpha * label->color->a < kSeenAlpha || label->text->empty() ||
            own(&label->GetTransform()))
            continue;
        // Centred on its position, its lines as tall as their glyphs with room, as wide as its box.
        const Vector3 at = label->GetTransform().Position();
        const Vector2 centre = map(at);
        const float lineHeight = (map(at + Vector3{0, label->height, 0}) - centre).Magnitude() * kLineSpacing;
        const int lines = 1 + int(std::count(label->text->begin(), label->text->end(), '\n'));
        const Vector2 half{label->boxWidth * map.PixelsPerUnit() / 2, lineHeight * float(lines) / 2};
        add(centre - half, centre + half, label->sortingOrder, 1);
    }
    std::vector<Band> texts;
    for (const Piece& piece : pieces)
        if (piece.order > coverOrder) texts.push_back(piece.band);
    const Band target = PlaceOver(texts, kTopGap, (kHeight + 2 * kRim) * scale);
    // Eased, so a screen coming in below moves it rather than making it jump.
    const float follow = shown_ <= 0 ? 1.0f : std::min(1.0f, Time::UnscaledDeltaTime() * kFollowRate);
    auto ease = [follow](float& now, float wanted) {
        now = std::fabs(wanted - now) < 0.05f ? wanted : now + (wanted - now) * follow;
    };
    ease(top_, target.top);
    ease(height_, target.bottom - target.top);
    UIRect* panel = Panel();
    panel->anchoredPosition = {0, -top_};
    const float tall = height_ / scale;
    panel->SetSize({kWidth + 2 * kRim, tall});
    rim_->SetSize({kWidth + 2 * kRim, tall});
    fill_->SetSize({kWidth, tall - 2 * kRim});
}
