// The list of sets.
#include "flow/StageScrollNEW.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Pool.h"
#include "flow/StageButtonNEW.h"
#include "flow/StageSelectLayout.h"
#include "progress/TryteManager.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cstdio>

// Keeps one pooled button per campaign set and shows those of the open sets, with a marker in the
// row after them while locked sets remain. The buttons are spawned once; UpdateButtons then
// recounts the open sets, refreshes what is shown and resizes the content to fit. Rows are spaced
// by ROW from the content's top edge, and ScrollTo relies on that same spacing. A press leaves
// through the lambdas put on the buttons, which forward to the callbacks held here.
std::string StageScrollNEW::UnlockText(int to_unlock) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", std::max(0, to_unlock));
    return buffer;
}

void StageScrollNEW::Awake() {
    if (!_scroll_rect) _scroll_rect = gameObject()->GetComponent<UIScrollView>();
    if (!_stage_pool) _stage_pool = gameObject()->GetComponent<Pool>();
}

void StageScrollNEW::Start() {
    SpawnButtons();
}

void StageScrollNEW::SpawnButtons() {
    // These early returns leave _buttons_spawned false, so a later UpdateButtons tries again once
    // the pool, the content or the campaign is there.
    if (_buttons_spawned || !_stage_pool || !content) return;
    const GameProgression* campaign = GSM::Instance()->normal_progression.get();
    if (!campaign) return;
    _stage_pool->ReturnAll();
    _buttons.Clear();
    for (int i = 0; i < campaign->Length(); ++i) {
        GameObject* go = _stage_pool->Take(&content->transform());
        StageButtonNEW* b = go ? go->GetComponent<StageButtonNEW>() : nullptr;
        if (!b) continue;
        go->name = "stage_" + campaign->Item(i)->stage_id;
        UIRect* r = go->GetComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        // Measured down from the content's top edge to the row's middle: with ROW 1, set 0 sits at
        // -0.5 and set 3 at -3.5.
        r->anchoredPosition = {0, -StageSelectLayout::ROW * (0.5f + float(i))};
        r->ApplyLayout();
        b->game_type = GameType::Stage;
        // The callback is looked up at press time, so it may be assigned after the buttons were
        // spawned.
        b->to_level_select = [this] {
            if (to_level_select) to_level_select();
        };
        b->owner_ready = [this] { return !owner_ready || owner_ready(); };
        _buttons.Add(b);
    }
    _buttons_spawned = true;
}

void StageScrollNEW::UpdateButtons() {
    using namespace StageSelectLayout;
    SpawnButtons();
    TryteManager* trytes = TryteManager::Instance();
    // The repair has to come before the count, or _open could rest on an unrepaired tryte counter.
    trytes->DoProgressionSanityCheck();
    _open = trytes->NumStagesUnlocked();
    float rows = float(std::max(MIN_ROWS, _open));
    for (int i = 0; i < _buttons.size; ++i) {
        StageButtonNEW* b = _buttons.buffer[i];
        const bool shown = i < _open;
        b->gameObject()->SetActive(shown);
        if (shown) b->SetStage(i);
    }
    const GameProgression* campaign = GSM::Instance()->normal_progression.get();
    const int sets = campaign ? campaign->Length() : 0;
    if (to_unlock_transform) {
        // With every set open there is no next set, and Item(_open) would be past the end.
        const bool marker = _open < sets;
        to_unlock_transform->gameObject()->SetActive(marker);
        if (marker) {
            to_unlock_transform->anchorMin = to_unlock_transform->anchorMax = {0.5f, 1};
            to_unlock_transform->anchoredPosition = {0, -ROW * (0.5f + float(_open))};
            to_unlock_transform->ApplyLayout();
            if (to_unlock_text) to_unlock_text->SetText(UnlockText(campaign->Item(_open)->to_unlock));
            // The marker needs a row of its own: 8 open sets give 9 rows, while 4 stay at the
            // minimum of 6.
            rows = float(std::max(MIN_ROWS, _open + 1));
        }
    }
    if (content) content->sizeDelta = {content->sizeDelta.x, rows * ROW};
}

void StageScrollNEW::ScrollTo(int i) {
    if (!_scroll_rect || !content) return;
    const float view = StageSelectLayout::LIST_SIZE.y;
    const float top = StageSelectLayout::ROW * float(i), bottom = top + StageSelectLayout::ROW;
    const float offset = _scroll_rect->offset();
    // Moves no further than needed: the view is 6 tall, so from offset 0 button 7, whose bottom is
    // 8, scrolls to 2, while buttons 0 to 5 leave the offset alone.
    if (top < offset)
        _scroll_rect->SetOffset(top);
    else if (bottom > offset + view)
        _scroll_rect->SetOffset(bottom - view);
}

void StageScrollNEW::OnEnter() {
    if (_scroll_rect) _scroll_rect->SetOffset(0);
}

void StageScrollNEW::OnExit() {
    for (int i = 0; i < _buttons.size; ++i) _buttons.buffer[i]->gameObject()->SetActive(false);
}
