// The daily set buttons.
#include "flow/DailyStageScroll.h"

#include "board/BoardData.h"
#include "flow/DailyLayout.h"
#include "flow/MenuScreen.h"
#include "flow/StageButtonNEW.h"
#include "flow/StageSelectLayout.h"
#include "generation/OnlineManager.h"
#include "render/UIGridPositionNEW.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <string>

void DailyStageScroll::Build(GameObject* parent, const std::function<void()>& toLevelSelect,
                             const std::function<bool()>& ready) {
    using namespace DailyLayout;
    for (int i = 0; i < OnlineManager::MAX_DAILY_STAGES; ++i) {
        StageButtonNEW* b = StageButtonNEW::Build(parent, "Daily Set " + std::to_string(i));
        b->game_type = GameType::Daily;
        // A daily id has two letters: it takes the left half of the extra width, clear of the progress.
        b->label->rectTransform()->sizeDelta.x = SET_ID_WIDTH;
        b->label->rectTransform()->anchoredPosition.x -= StageSelectLayout::DAILY_EXTRA / 2;
        b->to_level_select = toLevelSelect;
        b->owner_ready = ready;
        MenuScreen::Pin(b->gameObject(), {SET_FIRST.x, SET_FIRST.y + SET_STEP * float(i)});
        b->gameObject()->SetActive(false);
        stage_buttons.push_back(b);
    }
}

void DailyStageScroll::OnLoadingComplete() {
    for (StageButtonNEW* b : stage_buttons) b->gameObject()->SetActive(false);
    const GameProgression* daily = OnlineManager::Instance()->progression();
    const int sets = daily ? daily->Length() : 0;
    for (int i = 0; i < sets && i < int(stage_buttons.size()); ++i) {
        StageButtonNEW* b = stage_buttons[size_t(i)];
        b->gameObject()->SetActive(true);
        // In place at once: a button shown after this frame's late updates would take a press where it
        // was pinned last, on a grid of another size.
        if (UIGridPositionNEW* pin = b->gameObject()->GetComponent<UIGridPositionNEW>()) pin->ForceUpdate();
        b->SetStage(i);
    }
}

std::vector<const StageButtonNEW*> DailyStageScroll::Shown() const {
    std::vector<const StageButtonNEW*> shown;
    for (const StageButtonNEW* b : stage_buttons)
        if (b->gameObject()->activeSelf()) shown.push_back(b);
    return shown;
}
