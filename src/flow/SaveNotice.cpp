// The message on screen while this run's progress cannot be saved, chosen by what keeps it off the disk.
#include "flow/SaveNotice.h"

#include "engine/Input.h"
#include "engine/Maths.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "flow/StartupScreen.h"
#include "progress/SaveData.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <limits>

namespace {
// Above every screen and the start-up screen's panels.
constexpr int kOrder = 900;
// In the screen canvas's units (720 tall): the panel, its rim, its gap to the top edge, the text size.
constexpr float kWidth = 660;
constexpr float kHeight = 150;
constexpr float kRim = 3;
constexpr float kTopGap = 70; // clear of the pause button in the corner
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
    rim->raycastTarget = true;
    UIImage* fill = UIBuild::Image(panel->GetGameObject(), "Fill", {kWidth, kHeight},
                                   UIBuild::COL::BACKGROUND, kOrder + 1);
    fill->raycastTarget = false;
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
    if (shown_ < 0) {
        if (!StartupScreen::IsComplete()) return;
        shown_ = 0;
    }
    TakeKeys();
    shown_ += Time::UnscaledDeltaTime();
    const float in = Mathf::Clamp01(shown_ / kFadeTime);
    const float out = Mathf::Clamp01((time_ + kFadeTime - shown_) / kFadeTime);
    group_->alpha = std::min(in, out);
    group_->interactable = group_->alpha > 0;
    if (group_->alpha <= 0 && shown_ > time_) group_->GetGameObject()->SetActive(false);
}
