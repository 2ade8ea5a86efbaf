// The palette screen.
#include "flow/StatePaletteSelect.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/MenuScreen.h"
#include "flow/PaletteButton.h"
#include "flow/PaletteLayout.h"
#include "flow/PaletteTitle.h"
#include "flow/Screens.h"
#include "progress/SaveData.h"
#include "render/GameView.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <string>

namespace {
// A graphic in a fixed colour (no InterfaceColour): the preview shows a palette other than the one in use.
CellButtonMesh* Swatch(GameObject* parent, const std::string& name, Color colour, float width, float height,
                       Vector2 at, int order) {
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    go->AddComponent<UIRect>();
    CellButtonMesh* m = go->AddComponent<CellButtonMesh>();
    m->width = width;
    m->height = height;
    // The swatches lie over their button, so they must not catch the pointer themselves; a press
    // on the preview has to reach the button.
    m->raycastTarget = false;
    m->SetSortingOrder(order);
    m->SetColor(colour);
    // The rect takes its size from the mesh's extent, so width and height have to be set before
    // this line.
    m->RectTransform()->SetSize(m->Extent());
    m->RectTransform()->anchoredPosition = at;
    return m;
}

// The palette's background with its three kinds' bodies on it.
GameObject* Preview(GameObject* button, const Palette& palette) {
    using namespace PaletteLayout;
    GameObject* root = UIBuild::Node(button, "Preview")->GetGameObject();
    Swatch(root, "Background", palette.GetBackgroundColour(), kPreviewBackWidth, kPreviewBackHeight, {0, 0},
           UIBuild::kOrder + 3);
    const CellType kinds[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    // The three bodies stand at -kPreviewStep, 0 and +kPreviewStep around the centre, one sorting
    // order above the background swatch so that it does not cover them.
    for (int k = 0; k < 3; ++k)
        Swatch(root, "Kind " + std::to_string(k + 1), palette.GetCellColour(kinds[k]), 0, kPreviewHeight,
               {kPreviewStep * float(k - 1), 0}, UIBuild::kOrder + 4);
    return root;
}
} // namespace

void StatePaletteSelect::Init() {
    BindScreen(
        Screen::kPaletteSelect, [this] { OnPaletteEnter(); }, [this] { OnPaletteUpdate(); },
        [this] { OnPaletteExit(); });

    // Background cells only beside the back button.
    MenuScreen::AddRows(ignoreList_, 0, gridSize_.y - 2);
    // With gridSize_ at {4, 8}, AddRows gets 0 and 6 and this adds the single cell {0, 7}. The
    // finished list is handed to MenuScreen::Enter on every entry.
    ignoreList_.insert({0, gridSize_.y - 1});

    using namespace PaletteLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Palette Screen");
    UIText* title = UIBuild::Text(root, "Title", "", kTitleFont);
    title->RectTransform()->sizeDelta = {kTitleWidth, 0.6f};
    MenuScreen::Pin(title->GetGameObject(), kTitle);
    title_ = title->GetGameObject()->AddComponent<PaletteTitle>();

    const std::vector<Palette>& palettes = parts_.view->avaliablePalettes;
    for (size_t i = 0; i < palettes.size(); ++i) {
        UIBuild::BuiltButton b =
            UIBuild::Button(root, "Palette " + std::to_string(i), "", kButtonWidth, 1, kFont);
        // Fills the grid row by row: with three columns, for example, index 4 would land in column
        // 1 of row 1. The key rows below split at the same kColumns, so the focus moves the way
        // the buttons lie.
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        MenuScreen::Pin(b.object, {kFirst.x + kStep.x * float(column), kFirst.y + kStep.y * float(row)});
        PaletteButton* p = b.object->AddComponent<PaletteButton>();
        // The id is the index into the view's palette list, and keys_.start compares it with
        // selectedPaletteId. Reordering that list therefore changes which palette an id means.
        p->paletteId = int(i);
        p->btn = b.button;
        p->btnTavo = b.tavo;
        p->text = b.label;
        p->fg = Preview(b.object, palettes[i]);
        CellButtonMesh* marker =
            UIBuild::Graphic<CellButtonMesh>(b.object, "Selected", UIBuild::COL::POSITIVE, UIBuild::kOrder);
        marker->width = 0;
        marker->height = kMarkerHeight;
        marker->raycastTarget = false;
        marker->RectTransform()->SetSize(marker->Extent());
        marker->RectTransform()->anchoredPosition = {0, -kMarkerBelow};
        p->selectedId = marker->GetGameObject();
        buttons_.push_back(p);
    }

    UIBuild::BuiltButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 180); }, 0);
    MenuScreen::Pin(back.object, kBack);
    back.button->eventClick.Add(this, &StatePaletteSelect::BackPressed);
    btnBack = back.tavo;
    keys_.rows = [this](KeyFocus::Rows& rows) {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            // Index 0 opens a row as well, so rows.back() is valid from the first button on. The
            // last palette row may be shorter than kColumns, and back gets a row of its own.
            if (i % PaletteLayout::kColumns == 0) rows.emplace_back();
            rows.back().push_back(buttons_[i]->btnTavo);
        }
        rows.push_back({btnBack});
    };
    // Looks for the button whose palette is in use at the time of the call, and gives null when no
    // button carries that id.
    keys_.start = [this]() -> HexButton* {
        for (PaletteButton* b : buttons_)
            if (b->paletteId == parts_.view->selectedPaletteId) return b->btnTavo;
        return nullptr;
    };
    // Comes after the whole tree is built, because buttons made under a hidden root would not be
    // set up (see StateSetSelect::Init).
    MenuScreen::ShowOnlyIn(root, Screen::kPaletteSelect);
}

void StatePaletteSelect::OnPaletteEnter() {
    inState_ = true;
    // The saved choice wins over whatever the board view showed last.
    GameView* view = parts_.view;
    // Without a save the view's own selection is shown again. This runs before the buttons'
    // OnPaletteEnter, so they refresh with the right palette already in use.
    view->ShowColourPalette(SaveData::Exists() ? parts_.save->GetPaletteID() : view->selectedPaletteId);
    for (PaletteButton* b : buttons_) b->OnPaletteEnter();
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
}

void StatePaletteSelect::OnPaletteExit() {
    inState_ = false;
    keys_.Leave();
}

// Once BackPressed has cleared inState_, neither Escape nor the focus keys act while the board
// slides out.
void StatePaletteSelect::OnPaletteUpdate() {
    if (!inState_) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

void StatePaletteSelect::BackPressed() {
    if (!inState_) return;
    // Cleared before the slide begins, so a second press cannot start another transition and pop
    // the stack twice. The pop itself waits in the callback given to Transition.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0},
                           [this] { parts_.stack->PopState(); });
}
