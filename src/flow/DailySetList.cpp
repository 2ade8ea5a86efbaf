// The daily set buttons.
#include "flow/DailySetList.h"

#include "board/BoardData.h"
#include "flow/DailyLayout.h"
#include "flow/MenuScreen.h"
#include "flow/SetButton.h"
#include "flow/SetSelectLayout.h"
#include "generation/DailySchedule.h"
#include "render/PinToGrid.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <string>

void DailySetList::Build(GameObject* parent, const std::function<void()>& toLevelSelect,
                         const std::function<bool()>& ready) {
    using namespace DailyLayout;
    for (int i = 0; i < DailySchedule::kMaxDailyStages; ++i) {
        SetButton* b = SetButton::Build(parent, "Daily Set " + std::to_string(i));
        b->gameType = GameType::Daily;
        // A daily id has two letters: it takes the left half of the extra width, clear of the progress.
        b->label->RectTransform()->sizeDelta.x = kSetIdWidth;
        b->label->RectTransform()->anchoredPosition.x -= SetSelectLayout::kDailyExtra / 2;
        b->toLevelSelect = toLevelSelect;
        b->ownerReady = ready;
        MenuScreen::Pin(b->GetGameObject(), {kSetFirst.x, kSetFirst.y + kSetStep * float(i)});
        b->GetGameObject()->SetActive(false);
        stageButtons.push_back(b);
    }
}

void DailySetList::OnLoadingComplete() {
    for (SetButton* b : stageButtons) b->GetGameObject()->SetActive(false);
    const GameProgression* daily = DailySchedule::Instance()->Progression();
    const int sets = daily ? daily->Length() : 0;
    for (int i = 0; i < sets && i < int(stageButtons.size()); ++i) {
        SetButton* b = stageButtons[size_t(i)];
        b->GetGameObject()->SetActive(true);
        // In place at once: a button shown after this frame's late updates would take a press where it
        // was pinned last, on a grid of another size.
        if (PinToGrid* pin = b->GetGameObject()->GetComponent<PinToGrid>()) pin->ForceUpdate();
        b->SetStage(i);
    }
}

std::vector<const SetButton*> DailySetList::Shown() const {
    std::vector<const SetButton*> shown;
    for (const SetButton* b : stageButtons)
        if (b->GetGameObject()->ActiveSelf()) shown.push_back(b);
    return shown;
}
