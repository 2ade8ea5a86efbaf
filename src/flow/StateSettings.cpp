// The settings screen.
#include "flow/StateSettings.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "flow/SettingsLayout.h"
#include "progress/SaveData.h"
#include "render/GameView.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

#include <algorithm>
#include <set>

namespace {
using L = SettingsLayout::Item;

// Builds a labelled button, pins it to its grid place and hooks up the handler. hasTick only makes
// room in the label; the diamond itself comes from a later call to Tick.
HexButton* TextButton(GameObject* root, const L& item, void (StateSettings::*handler)(), StateSettings* s,
                      bool hasTick = false) {
    using namespace SettingsLayout;
    UIBuild::BuiltButton b = UIBuild::Button(root, item.name, item.term, item.width, kHeight, kFont);
    // The label's room: the straight part and some way into the points, less the tick's end.
    const Vector2 extent = b.fill->Extent();
    // The width the two pointed ends add together, so one end is half of it.
    const float points = extent.x - item.width;
    // The part of one point the label leaves unused already serves the tick, so only the shortfall
    // is cut. With points 0.4, kTextIntoPoints 0.5 and kTickRoom 0.3, the unused part is 0.1 and
    // the cut 0.2. The max keeps wide points from giving a negative cut, which would widen the
    // label.
    const float tick = hasTick ? std::max(0.0f, kTickRoom - points / 2 * (1 - kTextIntoPoints)) : 0.0f;
    b.label->RectTransform()->SetSize({item.width + points * kTextIntoPoints - tick, extent.y});
    // Shifting by half the cut keeps the label's left edge where it was, so all the room opens on
    // the right.
    b.label->RectTransform()->anchoredPosition = {-tick / 2, 0};
    MenuScreen::Pin(b.object, item.grid);
    b.button->eventClick.Add(s, handler);
    return b.tavo;
}

// The same wiring as TextButton with a drawn arrow for a label. Build passes angle 0 for left, 180
// for right and 90 for back.
HexButton* ChevronButton(GameObject* root, const L& item, float angle, void (StateSettings::*handler)(),
                         StateSettings* s) {
    UIBuild::BuiltButton b = UIBuild::IconButton(
        root, item.name, [angle](GameObject* p) { return UIBuild::Chevron(p, 0.14f, angle); }, item.width,
        SettingsLayout::kHeight);
    MenuScreen::Pin(b.object, item.grid);
    b.button->eventClick.Add(s, handler);
    return b.tavo;
}

// A switch's tick: a small diamond inside the right end of its button, swapping colours with it.
GameObject* Tick(HexButton* button) {
    CellButtonMesh* tick = UIBuild::Graphic<CellButtonMesh>(button->GetGameObject(), "Tick",
                                                            UIBuild::COL::POSITIVE, UIBuild::kOrder + 2);
    // With no straight part only the two points remain, which makes the hexagon a diamond.
    tick->width = 0;
    tick->height = SettingsLayout::kTickHeight;
    // A press on the tick has to reach the button beneath it.
    tick->raycastTarget = false;
    // The offset is measured from the button's middle, so half its mesh width is its right end; 1
    // stands in when there is no mesh.
    const float half = button->CellMesh() ? button->CellMesh()->Extent().x / 2 : 1;
    // Extent depends on the width and height, so both are set before this.
    tick->RectTransform()->SetSize(tick->Extent());
    tick->RectTransform()->anchoredPosition = {half - SettingsLayout::kTickInset, 0};
    button->colourSwap.push_back(tick->GetGameObject()->GetComponent<InterfaceColour>());
    // Called after the tick has joined colourSwap, so the button's resting state covers the tick
    // too.
    button->ExitDownState();
    return tick->GetGameObject();
}
} // namespace

// Orders by width, then height, then refresh rate, and gives 0 only when all three match. So
// 1280x720 at 60 comes before 1280x720 at 144, which comes before 1280x800 at 60.
int StateSettings::CompareResolutions(const Resolution& x, const Resolution& y) {
    if (x.width != y.width) return x.width < y.width ? -1 : 1;
    if (x.height != y.height) return x.height < y.height ? -1 : 1;
    if (x.refreshRate != y.refreshRate) return x.refreshRate < y.refreshRate ? -1 : 1;
    return 0;
}

// Works on its own copy of the list. From 1920x1080 at 60, 1280x720 at 144 and 1280x720 at 60, the
// result is 1280x720 at 144, then 1920x1080 at 60.
std::vector<Resolution> StateSettings::Deduplicate(std::vector<Resolution> all) {
    std::sort(all.begin(), all.end(),
              [](const Resolution& a, const Resolution& b) { return CompareResolutions(a, b) < 0; });
    // From the last to the first, so the highest refresh rate of each size is the one kept.
    std::set<std::string> seen;
    // The index is signed so that it can pass below 0 and end the loop; an empty list starts at -1
    // and is skipped.
    for (int i = int(all.size()) - 1; i >= 0; --i) {
        const std::string key =
            std::to_string(all[size_t(i)].width) + "x" + std::to_string(all[size_t(i)].height);
        // Erasing only moves entries that were already visited, so the next lower index is still
        // right.
        if (!seen.insert(key).second) all.erase(all.begin() + i);
    }
    return all;
}

void StateSettings::Init() {
    BindScreen(
        Screen::kSettings, [this] { OnSettingsEnter(); }, [this] { OnSettingsUpdate(); },
        [this] { OnSettingsExit(); });
    Build();
}

// Build calls this directly, and the flag makes any further call do nothing, so the ignore list is
// filled once.
void StateSettings::Start() {
    if (activated_) return;
    activated_ = true;
    ignoreList_.clear();
    MenuScreen::AddRows(ignoreList_, 0, 3);
    const bool mobile = Display::Get().IsMobile();
    // On mobile the screen options are hidden, so their rows are left out of the ignore list.
    if (!mobile) MenuScreen::AddRows(ignoreList_, 4, 6);
    ignoreList_.insert({0, 7});
    screenOptionsContainer->SetActive(!mobile);
}

void StateSettings::Build() {
    using namespace SettingsLayout;
    root_ = MenuScreen::Root(GetScene(), "Settings Screen");
    UIText* title = UIBuild::Text(root_, kTitle.name, kTitle.term, kFont * 1.3f);
    title->RectTransform()->sizeDelta = {kTitle.width, 0.6f};
    MenuScreen::Pin(title->GetGameObject(), kTitle.grid);

    btnLanguage = TextButton(root_, kLanguage, &StateSettings::LanguagePressed, this);
    btnAbout = TextButton(root_, kAbout, &StateSettings::AboutPressed, this);
    btnAnimation = TextButton(root_, kAnimation, &StateSettings::AnimationPressed, this, true);
    // Tick measures the button's mesh, so the button must exist first.
    animationToggle = Tick(btnAnimation);
    btnDelete = TextButton(root_, kDeleteSave, &StateSettings::DeleteSavePressed, this);
    // The button's own label is kept because the delete countdown rewrites its text.
    deleteSave = btnDelete->GetGameObject()->GetComponentInChildren<UIText>();

    screenOptionsContainer = GetScene().CreateObject("Screen Options", root_);
    btnResolutionLeft = ChevronButton(screenOptionsContainer, kResolutionLeft, 0,
                                      &StateSettings::ResolutionLeftPressed, this);
    btnResolutionRight = ChevronButton(screenOptionsContainer, kResolutionRight, 180,
                                       &StateSettings::ResolutionRightPressed, this);
    lblResolution = UIBuild::Text(screenOptionsContainer, kResolution.name, "", kFont);
    lblResolution->RectTransform()->sizeDelta = {kResolution.width + 0.8f, 0.6f};
    MenuScreen::Pin(lblResolution->GetGameObject(), kResolution.grid);
    btnFullscreen =
        TextButton(screenOptionsContainer, kFullscreen, &StateSettings::FullscreenPressed, this, true);
    fullscreenToggle = Tick(btnFullscreen);
    btnApply = TextButton(screenOptionsContainer, kApply, &StateSettings::ResolutionApplyPressed, this);

    btnBack = ChevronButton(root_, kBack, 90, &StateSettings::BackPressed, this);
    // Rows are listed from top to bottom; the two resolution arrows share one, as they stand side
    // by side.
    keys_.rows = [this](KeyFocus::Rows& rows) {
        rows.push_back({btnLanguage});
        rows.push_back({btnAbout});
        rows.push_back({btnAnimation});
        rows.push_back({btnDelete});
        rows.push_back({btnResolutionLeft, btnResolutionRight});
        rows.push_back({btnFullscreen});
        rows.push_back({btnApply});
        rows.push_back({btnBack});
    };
    // Start switches screenOptionsContainer on or off, so it can run only once that object has
    // been made.
    Start();
    // Done last, since buttons made under a hidden root would not be set up.
    MenuScreen::ShowOnlyIn(root_, Screen::kSettings);
}

// Every entry starts afresh: the countdown returns to its first step, and the resolution and
// full-screen choices are read from the display again, so choices that were not applied are
// dropped.
void StateSettings::OnSettingsEnter() {
    deleteSaveConfirm_ = 0;
    if (deleteSave) deleteSave->SetTerm("_reset_data");
    inState_ = true;
    MenuScreen::Enter(parts_, &ignoreList_);

    const IDisplay& display = Display::Get();
    resolutions_ = Deduplicate(display.Resolutions());
    // Index 0 stands when the current size is not in the list. With an empty list it is out of
    // range, which ShowResolution and ResolutionApplyPressed both check for.
    selectedResolution_ = 0;
    for (size_t i = 0; i < resolutions_.size(); ++i)
        if (resolutions_[i].width == display.Width() && resolutions_[i].height == display.Height())
            selectedResolution_ = int(i);
    isFullscreen_ = display.FullScreen();
    ShowResolution();
    RefreshToggles();
    keys_.Enter();
}

void StateSettings::OnSettingsExit() {
    inState_ = false;
    keys_.Leave();
}

void StateSettings::OnSettingsUpdate() {
    // A press that leaves the screen clears inState_ at once, so the keys are dead while the slide
    // plays.
    if (!inState_) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

void StateSettings::ShowResolution() {
    if (!lblResolution) return;
    if (selectedResolution_ < 0 || selectedResolution_ >= int(resolutions_.size())) {
        lblResolution->SetText("");
        return;
    }
    const Resolution& r = resolutions_[size_t(selectedResolution_)];
    lblResolution->SetText(std::to_string(r.width) + "x" + std::to_string(r.height));
}

// The full-screen tick shows the pending choice, while the animation tick shows what the view has
// in force.
void StateSettings::RefreshToggles() {
    if (fullscreenToggle) fullscreenToggle->SetActive(isFullscreen_);
    if (animationToggle) animationToggle->SetActive(parts_.view->IsSwipeAnimationActive());
}

void StateSettings::BackPressed() {
    if (!inState_) return;
    // Cleared before the slide starts, so a second press during it cannot pop another state.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                           [this] { parts_.stack->PopState(); });
}

void StateSettings::AboutPressed() {
    if (!inState_) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Right, {-2, 0, 0},
                           [this] { parts_.stack->PushState(Screen::kAbout); });
}

void StateSettings::LanguagePressed() {
    if (!inState_) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Down, {0, 2, 0},
                           [this] { parts_.stack->PushState(Screen::kLanguageSelect); });
}

void StateSettings::AnimationPressed() {
    // Allowed mid-transition: it only changes a preference.
    GameView* view = parts_.view;
    view->SetSwipeAnimation(!view->IsSwipeAnimationActive());
    RefreshToggles();
}

// Changes only the pending choice; the display follows in ResolutionApplyPressed.
void StateSettings::FullscreenPressed() {
    if (!inState_) return;
    isFullscreen_ = !isFullscreen_;
    RefreshToggles();
}

void StateSettings::ResolutionLeftPressed() {
    if (!inState_ || resolutions_.empty()) return;
    const int n = int(resolutions_.size());
    // In C++ the remainder of a negative number is not positive, hence the added n. With 5 sizes,
    // going left from 0 gives -1, then 4.
    selectedResolution_ = ((selectedResolution_ - 1) % n + n) % n;
    ShowResolution();
}

void StateSettings::ResolutionRightPressed() {
    if (!inState_ || resolutions_.empty()) return;
    const int n = int(resolutions_.size());
    selectedResolution_ = ((selectedResolution_ + 1) % n + n) % n;
    ShowResolution();
}

void StateSettings::ResolutionApplyPressed() {
    if (!inState_) return;
    IDisplay& display = Display::Get();
    // The current size is the default, so without a valid selection only the full-screen flag can
    // change.
    int w = display.Width(), h = display.Height();
    if (selectedResolution_ >= 0 && selectedResolution_ < int(resolutions_.size())) {
        w = resolutions_[size_t(selectedResolution_)].width;
        h = resolutions_[size_t(selectedResolution_)].height;
    }
    Log::Info("Screen set to " + std::to_string(w) + "x" + std::to_string(h) +
              (isFullscreen_ ? ", full screen" : ", windowed"));
    display.SetResolution(w, h, isFullscreen_);
}

void StateSettings::DeleteSavePressed() {
    if (!inState_) return;
    // One entry for each of steps 0 to 4. The check for 5 below must match this length, as it
    // keeps the index inside the array.
    static const char* const kCountdown[] = {"", "3", "2", "1", "0"};
    if (deleteSaveConfirm_ >= 5) {
        StartRoutine(ResetRoutine());
        return;
    }
    if (deleteSave)
        deleteSave->SetTerm("_reset_data_confirm", {{"CONFIRM_VALUE", kCountdown[deleteSaveConfirm_]}});
    ++deleteSaveConfirm_;
}

// Locks the screen, starts the reset and polls once it is under way, then slides back to the menu
// only when the save data reports it is done. The counter is left at 5 and cleared on the next
// entry.
Routine StateSettings::ResetRoutine() {
    inState_ = false;
    SaveData* prefs = parts_.save;
    prefs->StartResetAll();
    co_await Wait::Until([prefs] { return !prefs->IsResetting(); });
    co_await Wait::EndOfFrame();
    MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                           [this] { parts_.stack->PopState(); });
}
