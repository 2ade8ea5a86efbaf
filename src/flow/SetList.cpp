// The list of sets.
#include "flow/SetList.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "engine/Pool.h"
#include "flow/SetButton.h"
#include "flow/SetSelectLayout.h"
#include "flow/StateGame.h"
#include "progress/TryteManager.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cstdio>

// Fills a scrolling column with pooled buttons for the campaign's sets and keeps it in step with
// how many are unlocked. Spawning is tried from Start and again from UpdateButtons, and takes
// effect once, when the pool, the content and a campaign are all there. UpdateButtons then settles
// which buttons show, where the marker row goes and how tall the content is.
std::string SetList::UnlockText(int toUnlock) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", std::max(0, toUnlock));
    return buffer;
}

void SetList::Awake() {
    if (!scrollRect) scrollRect = GetGameObject()->GetComponent<UIScrollView>();
    if (!stagePool) stagePool = GetGameObject()->GetComponent<Pool>();
}

void SetList::Start() {
    SpawnButtons();
}

void SetList::SpawnButtons() {
    // The flag is raised only after the loop, so a call made before the campaign exists changes
    // nothing and a later one tries again.
    if (buttonsSpawned || !stagePool || !content) return;
    const GameProgression* campaign = StateGame::Instance()->campaign.get();
    if (!campaign) return;
    stagePool->ReturnAll();
    buttons.Clear();
    for (int i = 0; i < campaign->Length(); ++i) {
        GameObject* go = stagePool->Take(&content->GetTransform());
        SetButton* b = go ? go->GetComponent<SetButton>() : nullptr;
        if (!b) continue;
        go->name = "stage_" + campaign->Item(i)->stageId;
        UIRect* r = go->GetComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        // Rows hang from the top edge and y grows upwards, so row 0 is centred at -0.5 and row 2
        // at -2.5.
        r->anchoredPosition = {0, -SetSelectLayout::kRow * (0.5f + float(i))};
        r->ApplyLayout();
        b->gameType = GameType::Stage;
        // Looks up the list's own callback at press time, so one assigned after spawning still
        // takes effect.
        b->toLevelSelect = [this] {
            if (toLevelSelect) toLevelSelect();
        };
        b->ownerReady = [this] { return !ownerReady || ownerReady(); };
        buttons.Add(b);
    }
    buttonsSpawned = true;
}

void SetList::UpdateButtons() {
    using namespace SetSelectLayout;
    SpawnButtons();
    TryteManager* trytes = TryteManager::Instance();
    // Must come before the count is read, or open_ could hold the unrepaired number.
    trytes->DoProgressionSanityCheck();
    open_ = trytes->NumStagesUnlocked();
    float rows = float(std::max(kMinRows, open_));
    for (int i = 0; i < buttons.size; ++i) {
        SetButton* b = buttons.buffer[i];
        const bool shown = i < open_;
        b->GetGameObject()->SetActive(shown);
        if (shown) b->SetStage(i);
    }
    const GameProgression* campaign = StateGame::Instance()->campaign.get();
    const int sets = campaign ? campaign->Length() : 0;
    if (toUnlockTransform) {
        const bool marker = open_ < sets;
        toUnlockTransform->GetGameObject()->SetActive(marker);
        if (marker) {
            toUnlockTransform->anchorMin = toUnlockTransform->anchorMax = {0.5f, 1};
            toUnlockTransform->anchoredPosition = {0, -kRow * (0.5f + float(open_))};
            toUnlockTransform->ApplyLayout();
            if (toUnlockText) toUnlockText->SetText(UnlockText(campaign->Item(open_)->toUnlock));
            // The marker takes a row of its own: 7 open sets give 8 rows, while 3 still give the
            // minimum of 6.
            rows = float(std::max(kMinRows, open_ + 1));
        }
    }
    if (content) content->sizeDelta = {content->sizeDelta.x, rows * kRow};
}

void SetList::ScrollTo(int i) {
    if (!scrollRect || !content) return;
    const float view = SetSelectLayout::kListSize.y;
    const float top = SetSelectLayout::kRow * float(i), bottom = top + SetSelectLayout::kRow;
    const float offset = scrollRect->Offset();
    // Moves only as far as needed: from offset 0, row 5 ends at 6, past the 5.94 view, so the
    // offset becomes 0.06.
    if (top < offset)
        scrollRect->SetOffset(top);
    else if (bottom > offset + view)
        scrollRect->SetOffset(bottom - view);
}

void SetList::OnEnter() {
    if (scrollRect) scrollRect->SetOffset(0);
}

void SetList::OnExit() {
    for (int i = 0; i < buttons.size; ++i) buttons.buffer[i]->GetGameObject()->SetActive(false);
}
