// Stage selection.
#include "flow/StateStageSelect.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "flow/MenuScreen.h"
#include "flow/StageButtonNEW.h"
#include "flow/StageScrollNEW.h"
#include "flow/StageSelectLayout.h"
#include "flow/StateGame.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TavoUIMeshTri.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIDieIcon.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
// The marker under the last open set: a faint outline around a tryte icon and the trytes needed.
UIRect* Marker(GameObject* content, UIText** text) {
    using namespace StageSelectLayout;
    // The node is returned and its count text handed out through the pointer, because the list
    // needs both: one to place the marker, the other to write the number.
    UIRect* marker = UIBuild::Node(content, "To Unlock");
    constexpr int order = UIBuild::ORDER + 5;
    // A button's hexagon at rest with a faint ring: a place in the list, not a button. The ring lies
    // below the fill (only outside it), so the text reads against the fill.
    UIBuild::HexPanel panel =
        UIBuild::Panel(marker->gameObject(), "Panel", MARKER_WIDTH, 1, UIBuild::OUTLINE, order - 1);
    // The node takes the size of the fill, not of the wider ring, so the ring does not count as
    // part of its size.
    marker->SetSize(panel.fill->Extent());
    panel.outline->SetAlpha(MARKER_ALPHA);
    TavoUIMeshTri* icon =
        UIBuild::Graphic<TavoUIMeshTri>(marker->gameObject(), "Icon", UIBuild::COL::POSITIVE, order + 2);
    icon->tri_scale = TRYTE_SCALE;
    icon->raycastTarget = false;
    // The rectangle uses the same scale as the drawn triangle, so the two stay in step.
    icon->rectTransform()->sizeDelta = {TRYTE_SCALE, TRYTE_SCALE};
    icon->rectTransform()->anchoredPosition = MARKER_ICON_AT;
    *text = UIBuild::Text(marker->gameObject(), "Count", "", MARKER_FONT, UIBuild::COL::POSITIVE, order + 2);
    (*text)->rectTransform()->sizeDelta = {0.8f, 0.5f};
    (*text)->rectTransform()->anchoredPosition = MARKER_TEXT_AT;
    return marker;
}
} // namespace

// Binds the state's callbacks, then builds the list, the random buttons and back. The root gets
// its visibility rule only after the buttons are made, and the key rows are a callback that looks
// the buttons up later.
void StateStageSelect::Init() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::StageSelect);
    _binding.BindScreen(
        s, [this] { OnStageSelectEnter(); }, [this] { OnStageSelectUpdate(); },
        [this] { OnStageSelectExit(); });

    // Background cells only beside the back button.
    MenuScreen::AddRows(_IgnoreList, 0, _GridSize.y - 2);
    // With 8 rows, rows 0 to 6 are blocked whole and then only column 0 of row 7, which leaves the
    // rest of that last row open.
    _IgnoreList.insert({0, _GridSize.y - 1});

    using namespace StageSelectLayout;
    GameObject* root = MenuScreen::Root(scene(), "Stage Select Screen");

    // The viewport: a transparent image, so drags and the wheel between buttons reach the list.
    UIImage* viewport = UIBuild::Image(root, "Stage Scroll", LIST_SIZE, UIBuild::COL::BACKGROUND);
    viewport->SetAlpha(0);
    MenuScreen::Pin(viewport->gameObject(), LIST_CENTRE);
    UIScrollView* scroll = viewport->gameObject()->AddComponent<UIScrollView>();
    UIRect* content = UIBuild::Node(viewport->gameObject(), "Content", {0, ROW * float(MIN_ROWS)});
    scroll->content = content;
    Pool* pool = viewport->gameObject()->AddComponent<Pool>();
    // The factory parents each new button to the content node, so that node must be made before
    // the pool is used.
    pool->SetFactory(
        [content] { return StageButtonNEW::Build(content->gameObject(), "stage")->gameObject(); });
    // All the references and callbacks below are filled in before SpawnButtons, which relies on
    // them.
    stage_scroll = viewport->gameObject()->AddComponent<StageScrollNEW>();
    stage_scroll->content = content;
    stage_scroll->_scroll_rect = scroll;
    stage_scroll->_stage_pool = pool;
    stage_scroll->to_unlock_transform = Marker(content->gameObject(), &stage_scroll->to_unlock_text);
    stage_scroll->to_level_select = [this] { AnimateToLevelSelect(); };
    // Lets the list ask whether this screen still takes presses; the answer turns false as soon as
    // a slide away begins.
    stage_scroll->owner_ready = [this] { return _InState; };
    // Spawned while the screen is still shown: buttons made under a hidden root would not be set up.
    stage_scroll->SpawnButtons();

    // The click event takes a handler without arguments, so each button index has a small method
    // of its own that passes the number on.
    void (StateStageSelect::*random[3])() = {&StateStageSelect::OnRandom0Pressed,
                                             &StateStageSelect::OnRandom1Pressed,
                                             &StateStageSelect::OnRandom2Pressed};
    for (int i = 0; i < 3; ++i) {
        UIBuild::HexButton b = UIBuild::Button(root, "Random " + std::to_string(i), "", RANDOM_WIDTH,
                                               RANDOM_HEIGHT, RANDOM_FONT);
        b.label->SetText(RANDOM_LABEL[i]);
        b.label->rectTransform()->sizeDelta = {0.7f, 0.4f};
        b.label->rectTransform()->anchoredPosition = RANDOM_LABEL_AT;
        UIDieIcon* die =
            UIBuild::Graphic<UIDieIcon>(b.object, "Die", UIBuild::COL::POSITIVE, UIBuild::ORDER + 2);
        const RandomLevelSettings& settings = RANDOM_LEVEL_BUTTONS[i];
        // Each comparison counts as 0 or 1, so the die shows how many of the three lengths are in
        // use: lengths 3, 2 and 0 give 2 pips.
        die->pips = (settings.tavo1Length > 0) + (settings.tavo2Length > 0) + (settings.tavo3Length > 0);
        die->size = RANDOM_DIE;
        die->stroke = RANDOM_DIE_STROKE;
        // A press on the die has to reach the button beneath it.
        die->raycastTarget = false;
        die->rectTransform()->sizeDelta = {RANDOM_DIE, RANDOM_DIE};
        die->rectTransform()->anchoredPosition = RANDOM_DIE_AT;
        UIBuild::AddSwap(b, die->gameObject());
        _random_dice[i] = die;
        MenuScreen::Pin(b.object, RANDOM[i]);
        // Handler i must stay paired with RANDOM_LEVEL_BUTTONS[i], since the pips above were taken
        // from that entry.
        b.button->EventClick.Add(this, random[i]);
        _btn_random[i] = b.tavo;
    }

    UIBuild::HexButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 0); }, 0);
    MenuScreen::Pin(back.object, BACK);
    back.button->EventClick.Add(this, &StateStageSelect::OnBackPressed);
    _btn_back = back.tavo;
    MenuScreen::ShowOnlyIn(root, GSM::GameState::StageSelect);

    // The list is read when the callback runs, not now, so the rows match the buttons it holds at
    // that time. Each set has its own row and the three random buttons share one.
    _keys.rows = [this](KeyFocus::Rows& rows) {
        for (int i = 0; i < stage_scroll->_buttons.size; ++i)
            rows.push_back({stage_scroll->_buttons.buffer[i]->_btn_tavo});
        rows.push_back({_btn_random[0], _btn_random[1], _btn_random[2]});
        rows.push_back({_btn_back});
    };
    _keys.start = [this]() -> TavoButtonNEW2* {
        // The remembered set may lie beyond the open ones: set 5 with 3 sets open becomes 2, the
        // last open one.
        const int set = std::clamp(_key_start, 0, stage_scroll->OpenSets() - 1);
        // Null when the list holds no button for that set.
        return set >= 0 && set < stage_scroll->_buttons.size ? stage_scroll->_buttons.buffer[set]->_btn_tavo
                                                             : nullptr;
    };
}

void StateStageSelect::OnDestroy() {
    // At shutdown the state manager may be destroyed first, and then there is nothing left to
    // unbind from.
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateStageSelect>::OnDestroy();
}

// Puts the game back into stage mode, whatever was played before, and refreshes the list. After a
// random game the keys start on set 0, because the stage number then names no campaign set.
void StateStageSelect::OnStageSelectEnter() {
    StateGame* game = StateGame::Instance();
    // The keys start on the set played last, read before it is reset.
    _key_start = game->gameType == GameType::Stage ? game->GetCurrentStage() : 0;
    game->SetStage(0);
    game->gameType = GameType::Stage;
    _InState = true;
    stage_scroll->OnEnter();
    stage_scroll->UpdateButtons();
    MenuScreen::Enter(&_IgnoreList);
    // Comes after UpdateButtons, because the key callbacks read the list's buttons and its number
    // of open sets.
    _keys.Enter();
}

void StateStageSelect::OnStageSelectExit() {
    _InState = false;
    _keys.Leave();
    stage_scroll->OnExit();
}

void StateStageSelect::OnStageSelectUpdate() {
    if (!_InState) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

// Loads the chosen settings into the generator and switches the game to generated levels before
// the slide, so the level screen finds both in place.
void StateStageSelect::OnRandomPressed(int button) {
    if (!_InState || button < 0 || button > 2) return;
    RANDOM_LEVEL_BUTTONS[button].ApplyTo(*Generation::Instance());
    StateGame* game = StateGame::Instance();
    game->gameType = GameType::Generate;
    game->SetStage(0);
    // This checks and clears _InState itself, so the flag must still be set here.
    AnimateToLevelSelect();
}

void StateStageSelect::OnFixedStagePressed(int stage) {
    if (!_InState) return;
    StateGame* game = StateGame::Instance();
    game->SetStage(stage);
    // Set along with the stage, so a level number from an earlier set does not carry over.
    game->SetLevel(0);
    game->gameType = GameType::Stage;
    AnimateToLevelSelect();
}

// Needs no check of its own, as AnimateToMain ignores the call while a slide is running.
void StateStageSelect::OnBackPressed() {
    AnimateToMain();
}

void StateStageSelect::AnimateToMain() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Right, {-2, 0, 0}, [] { GSM::Instance()->PopState(); });
}

void StateStageSelect::AnimateToLevelSelect() {
    if (!_InState) return;
    // Cleared before the slide, so a second press cannot push the level screen twice. The list's
    // callback and both kinds of stage press end here.
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::LevelSelect); });
}
