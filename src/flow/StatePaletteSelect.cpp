// The palette screen.
#include "flow/StatePaletteSelect.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "flow/MenuScreen.h"
#include "flow/PaletteButtonNEW.h"
#include "flow/PaletteLayout.h"
#include "flow/PaletteTitle.h"
#include "progress/PlayerPrefsManager.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <string>

namespace {
// A graphic in a fixed colour (no UIColourNEW): the preview shows a palette other than the one in use.
TavoUICellMeshNEW* Swatch(GameObject* parent, const std::string& name, Color colour, float width,
                          float height, Vector2 at, int order) {
    GameObject* go = parent->scene().CreateObject(name, parent);
    go->AddComponent<UIRect>();
    TavoUICellMeshNEW* m = go->AddComponent<TavoUICellMeshNEW>();
    m->width = width;
    m->height = height;
    m->raycastTarget = false;
    m->SetSortingOrder(order);
    m->SetColor(colour);
    m->rectTransform()->SetSize(m->Extent());
    m->rectTransform()->anchoredPosition = at;
    return m;
}

// The palette's background with its three kinds' bodies on it.
GameObject* Preview(GameObject* button, const TavoPalette& palette) {
    using namespace PaletteLayout;
    GameObject* root = UIBuild::Node(button, "Preview")->gameObject();
    Swatch(root, "Background", palette.GetBackgroundColour(), PREVIEW_BACK_WIDTH, PREVIEW_BACK_HEIGHT, {0, 0},
           UIBuild::ORDER + 3);
    const CellType kinds[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    for (int k = 0; k < 3; ++k)
        Swatch(root, "Kind " + std::to_string(k + 1), palette.GetCellColour(kinds[k]), 0, PREVIEW_HEIGHT,
               {PREVIEW_STEP * float(k - 1), 0}, UIBuild::ORDER + 4);
    return root;
}
} // namespace

void StatePaletteSelect::Init() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::PaletteSelect);
    _binding.BindScreen(
        s, [this] { OnPaletteEnter(); }, [this] { OnPaletteUpdate(); }, [this] { OnPaletteExit(); });

    // Background cells only beside the back button.
    MenuScreen::AddRows(_IgnoreList, 0, _GridSize.y - 2);
    _IgnoreList.insert({0, _GridSize.y - 1});

    using namespace PaletteLayout;
    GameObject* root = MenuScreen::Root(scene(), "Palette Screen");
    UIText* title = UIBuild::Text(root, "Title", "", TITLE_FONT);
    title->rectTransform()->sizeDelta = {TITLE_WIDTH, 0.6f};
    MenuScreen::Pin(title->gameObject(), TITLE);
    _title = title->gameObject()->AddComponent<PaletteTitle>();

    const std::vector<TavoPalette>& palettes = GameView::Instance()->avaliablePalettes;
    for (size_t i = 0; i < palettes.size(); ++i) {
        UIBuild::HexButton b =
            UIBuild::Button(root, "Palette " + std::to_string(i), "", BUTTON_WIDTH, 1, FONT);
        const int column = int(i) % COLUMNS, row = int(i) / COLUMNS;
        MenuScreen::Pin(b.object, {FIRST.x + STEP.x * float(column), FIRST.y + STEP.y * float(row)});
        PaletteButtonNEW* p = b.object->AddComponent<PaletteButtonNEW>();
        p->palette_id = int(i);
        p->_btn = b.button;
        p->_btn_tavo = b.tavo;
        p->text = b.label;
        p->fg = Preview(b.object, palettes[i]);
        TavoUICellMeshNEW* marker =
            UIBuild::Graphic<TavoUICellMeshNEW>(b.object, "Selected", UIBuild::COL::POSITIVE, UIBuild::ORDER);
        marker->width = 0;
        marker->height = MARKER_HEIGHT;
        marker->raycastTarget = false;
        marker->rectTransform()->SetSize(marker->Extent());
        marker->rectTransform()->anchoredPosition = {0, -MARKER_BELOW};
        p->selected_id = marker->gameObject();
        _buttons.push_back(p);
    }

    UIBuild::HexButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 180); }, 0);
    MenuScreen::Pin(back.object, BACK);
    back.button->EventClick.Add(this, &StatePaletteSelect::BackPressed);
    _btn_back = back.tavo;
    _keys.rows = [this](KeyFocus::Rows& rows) {
        for (size_t i = 0; i < _buttons.size(); ++i) {
            if (i % PaletteLayout::COLUMNS == 0) rows.emplace_back();
            rows.back().push_back(_buttons[i]->_btn_tavo);
        }
        rows.push_back({_btn_back});
    };
    _keys.start = [this]() -> TavoButtonNEW2* {
        for (PaletteButtonNEW* b : _buttons)
            if (b->palette_id == GameView::Instance()->selected_palette_id) return b->_btn_tavo;
        return nullptr;
    };
    MenuScreen::ShowOnlyIn(root, GSM::GameState::PaletteSelect);
}

void StatePaletteSelect::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StatePaletteSelect>::OnDestroy();
}

void StatePaletteSelect::OnPaletteEnter() {
    _InState = true;
    // The saved choice wins over whatever the board view showed last.
    GameView* view = GameView::Instance();
    view->ShowColourPalette(PlayerPrefsManager::Exists() ? PlayerPrefsManager::Instance()->GetPaletteID()
                                                         : view->selected_palette_id);
    for (PaletteButtonNEW* b : _buttons) b->OnPaletteEnter();
    MenuScreen::Enter(&_IgnoreList);
    _keys.Enter();
}

void StatePaletteSelect::OnPaletteExit() {
    _InState = false;
    _keys.Leave();
}

void StatePaletteSelect::OnPaletteUpdate() {
    if (!_InState) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

void StatePaletteSelect::BackPressed() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0}, [] { GSM::Instance()->PopState(); });
}
