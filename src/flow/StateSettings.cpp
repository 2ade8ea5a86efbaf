// The settings screen.
#include "flow/StateSettings.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "flow/MenuScreen.h"
#include "flow/SettingsLayout.h"
#include "progress/PlayerPrefsManager.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

#include <algorithm>
#include <set>

namespace {
using L = SettingsLayout::Item;

TavoButtonNEW2* TextButton(GameObject* root, const L& item, void (StateSettings::*handler)(),
                           StateSettings* s, bool hasTick = false) {
    using namespace SettingsLayout;
    UIBuild::HexButton b = UIBuild::Button(root, item.name, item.term, item.width, HEIGHT, FONT);
    // The label's room: the straight part and some way into the points, less the tick's end.
    const Vector2 extent = b.fill->Extent();
    const float points = extent.x - item.width;
    const float tick = hasTick ? std::max(0.0f, TICK_ROOM - points / 2 * (1 - TEXT_INTO_POINTS)) : 0.0f;
    b.label->rectTransform()->SetSize({item.width + points * TEXT_INTO_POINTS - tick, extent.y});
    b.label->rectTransform()->anchoredPosition = {-tick / 2, 0};
    MenuScreen::Pin(b.object, item.grid);
    b.button->EventClick.Add(s, handler);
    return b.tavo;
}

TavoButtonNEW2* ChevronButton(GameObject* root, const L& item, float angle, void (StateSettings::*handler)(),
                              StateSettings* s) {
    UIBuild::HexButton b = UIBuild::IconButton(
        root, item.name, [angle](GameObject* p) { return UIBuild::Chevron(p, 0.14f, angle); }, item.width,
        SettingsLayout::HEIGHT);
    MenuScreen::Pin(b.object, item.grid);
    b.button->EventClick.Add(s, handler);
    return b.tavo;
}

// A switch's tick: a small diamond inside the right end of its button, swapping colours with it.
GameObject* Tick(TavoButtonNEW2* button) {
    TavoUICellMeshNEW* tick = UIBuild::Graphic<TavoUICellMeshNEW>(button->gameObject(), "Tick",
                                                                  UIBuild::COL::POSITIVE, UIBuild::ORDER + 2);
    tick->width = 0;
    tick->height = SettingsLayout::TICK_HEIGHT;
    tick->raycastTarget = false;
    const float half = button->cellMesh() ? button->cellMesh()->Extent().x / 2 : 1;
    tick->rectTransform()->SetSize(tick->Extent());
    tick->rectTransform()->anchoredPosition = {half - SettingsLayout::TICK_INSET, 0};
    button->colour_swap.push_back(tick->gameObject()->GetComponent<UIColourNEW>());
    button->ExitDownState();
    return tick->gameObject();
}
} // namespace

int StateSettings::CompareResolutions(const Resolution& x, const Resolution& y) {
    if (x.width != y.width) return x.width < y.width ? -1 : 1;
    if (x.height != y.height) return x.height < y.height ? -1 : 1;
    if (x.refreshRate != y.refreshRate) return x.refreshRate < y.refreshRate ? -1 : 1;
    return 0;
}

std::vector<Resolution> StateSettings::Deduplicate(std::vector<Resolution> all) {
    std::sort(all.begin(), all.end(),
              [](const Resolution& a, const Resolution& b) { return CompareResolutions(a, b) < 0; });
    // From the last to the first, so the highest refresh rate of each size is the one kept.
    std::set<std::string> seen;
    for (int i = int(all.size()) - 1; i >= 0; --i) {
        const std::string key =
            std::to_string(all[size_t(i)].width) + "x" + std::to_string(all[size_t(i)].height);
        if (!seen.insert(key).second) all.erase(all.begin() + i);
    }
    return all;
}

void StateSettings::Init() {
    EventState& s = GSM::Instance()->GetState(GSM::GameState::Settings);
    _binding.BindScreen(
        &s, [this] { OnSettingsEnter(); }, [this] { OnSettingsUpdate(); }, [this] { OnSettingsExit(); });
    Build();
}

void StateSettings::Start() {
    if (_activated) return;
    _activated = true;
    _ignore_list.clear();
    MenuScreen::AddRows(_ignore_list, 0, 3);
    const bool mobile = Display::Get().isMobile();
    if (!mobile) MenuScreen::AddRows(_ignore_list, 4, 6);
    _ignore_list.insert({0, 7});
    screen_options_container->SetActive(!mobile);
}

void StateSettings::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateSettings>::OnDestroy();
}

void StateSettings::Build() {
    using namespace SettingsLayout;
    _root = MenuScreen::Root(scene(), "Settings Screen");
    UIText* title = UIBuild::Text(_root, TITLE.name, TITLE.term, FONT * 1.3f);
    title->rectTransform()->sizeDelta = {TITLE.width, 0.6f};
    MenuScreen::Pin(title->gameObject(), TITLE.grid);

    btn_language = TextButton(_root, LANGUAGE, &StateSettings::LanguagePressed, this);
    btn_about = TextButton(_root, ABOUT, &StateSettings::AboutPressed, this);
    btn_animation = TextButton(_root, ANIMATION, &StateSettings::AnimationPressed, this, true);
    animation_toggle = Tick(btn_animation);
    btn_delete = TextButton(_root, DELETE_SAVE, &StateSettings::DeleteSavePressed, this);
    delete_save = btn_delete->gameObject()->GetComponentInChildren<UIText>();

    screen_options_container = scene().CreateObject("Screen Options", _root);
    btn_resolution_left = ChevronButton(screen_options_container, RESOLUTION_LEFT, 0,
                                        &StateSettings::ResolutionLeftPressed, this);
    btn_resolution_right = ChevronButton(screen_options_container, RESOLUTION_RIGHT, 180,
                                         &StateSettings::ResolutionRightPressed, this);
    lbl_resolution = UIBuild::Text(screen_options_container, RESOLUTION.name, "", FONT);
    lbl_resolution->rectTransform()->sizeDelta = {RESOLUTION.width + 0.8f, 0.6f};
    MenuScreen::Pin(lbl_resolution->gameObject(), RESOLUTION.grid);
    btn_fullscreen =
        TextButton(screen_options_container, FULLSCREEN, &StateSettings::FullscreenPressed, this, true);
    fullscreen_toggle = Tick(btn_fullscreen);
    btn_apply = TextButton(screen_options_container, APPLY, &StateSettings::ResolutionApplyPressed, this);

    btn_back = ChevronButton(_root, BACK, 90, &StateSettings::BackPressed, this);
    _keys.rows = [this](KeyFocus::Rows& rows) {
        rows.push_back({btn_language});
        rows.push_back({btn_about});
        rows.push_back({btn_animation});
        rows.push_back({btn_delete});
        rows.push_back({btn_resolution_left, btn_resolution_right});
        rows.push_back({btn_fullscreen});
        rows.push_back({btn_apply});
        rows.push_back({btn_back});
    };
    Start();
    MenuScreen::ShowOnlyIn(_root, GSM::GameState::Settings);
}

void StateSettings::OnSettingsEnter() {
    _delete_save_confirm = 0;
    if (delete_save) delete_save->SetTerm("_reset_data");
    _in_state = true;
    MenuScreen::Enter(&_ignore_list);

    const IDisplay& display = Display::Get();
    _resolutions = Deduplicate(display.resolutions());
    _selected_resolution = 0;
    for (size_t i = 0; i < _resolutions.size(); ++i)
        if (_resolutions[i].width == display.width() && _resolutions[i].height == display.height())
            _selected_resolution = int(i);
    _is_fullscreen = display.fullScreen();
    ShowResolution();
    RefreshToggles();
    _keys.Enter();
}

void StateSettings::OnSettingsExit() {
    _in_state = false;
    _keys.Leave();
}

void StateSettings::OnSettingsUpdate() {
    if (!_in_state) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btn_back->Click();
    else
        _keys.Update();
}

void StateSettings::ShowResolution() {
    if (!lbl_resolution) return;
    if (_selected_resolution < 0 || _selected_resolution >= int(_resolutions.size())) {
        lbl_resolution->SetText("");
        return;
    }
    const Resolution& r = _resolutions[size_t(_selected_resolution)];
    lbl_resolution->SetText(std::to_string(r.width) + "x" + std::to_string(r.height));
}

void StateSettings::RefreshToggles() {
    if (fullscreen_toggle) fullscreen_toggle->SetActive(_is_fullscreen);
    if (animation_toggle) animation_toggle->SetActive(GameView::Instance()->IsSwipeAnimationActive());
}

void StateSettings::BackPressed() {
    if (!_in_state) return;
    _in_state = false;
    MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0}, [] { GSM::Instance()->PopState(); });
}

void StateSettings::AboutPressed() {
    if (!_in_state) return;
    _in_state = false;
    MenuScreen::Transition(GameView::AnimateDir::Right, {-2, 0, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::About); });
}

void StateSettings::LanguagePressed() {
    if (!_in_state) return;
    _in_state = false;
    MenuScreen::Transition(GameView::AnimateDir::Down, {0, 2, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::LanguageSelect); });
}

void StateSettings::AnimationPressed() {
    // Allowed mid-transition: it only changes a preference.
    GameView* view = GameView::Instance();
    view->SetSwipeAnimation(!view->IsSwipeAnimationActive());
    RefreshToggles();
}

void StateSettings::FullscreenPressed() {
    if (!_in_state) return;
    _is_fullscreen = !_is_fullscreen;
    RefreshToggles();
}

void StateSettings::ResolutionLeftPressed() {
    if (!_in_state || _resolutions.empty()) return;
    const int n = int(_resolutions.size());
    _selected_resolution = ((_selected_resolution - 1) % n + n) % n;
    ShowResolution();
}

void StateSettings::ResolutionRightPressed() {
    if (!_in_state || _resolutions.empty()) return;
    const int n = int(_resolutions.size());
    _selected_resolution = ((_selected_resolution + 1) % n + n) % n;
    ShowResolution();
}

void StateSettings::ResolutionApplyPressed() {
    if (!_in_state) return;
    IDisplay& display = Display::Get();
    int w = display.width(), h = display.height();
    if (_selected_resolution >= 0 && _selected_resolution < int(_resolutions.size())) {
        w = _resolutions[size_t(_selected_resolution)].width;
        h = _resolutions[size_t(_selected_resolution)].height;
    }
    Log::Info("Screen set to " + std::to_string(w) + "x" + std::to_string(h) +
              (_is_fullscreen ? ", full screen" : ", windowed"));
    display.SetResolution(w, h, _is_fullscreen);
}

void StateSettings::DeleteSavePressed() {
    if (!_in_state) return;
    static const char* const COUNTDOWN[] = {"", "3", "2", "1", "0"};
    if (_delete_save_confirm >= 5) {
        StartRoutine(ResetRoutine());
        return;
    }
    if (delete_save)
        delete_save->SetTerm("_reset_data_confirm", {{"CONFIRM_VALUE", COUNTDOWN[_delete_save_confirm]}});
    ++_delete_save_confirm;
}

Routine StateSettings::ResetRoutine() {
    _in_state = false;
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    prefs->StartResetAll();
    co_await Wait::Until(
        [] { return !PlayerPrefsManager::Exists() || !PlayerPrefsManager::Instance()->IsResetting(); });
    co_await Wait::EndOfFrame();
    MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0}, [] { GSM::Instance()->PopState(); });
}
