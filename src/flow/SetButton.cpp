// One set's button.
#include "flow/SetButton.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "flow/Screens.h"
#include "flow/SetSelectLayout.h"
#include "flow/StateGame.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <cstdint>
#include <limits>

namespace {
// The list's items draw above its viewport (which catches drags between them).
constexpr int kOrder = UIBuild::kOrder + 5;

UIText* Part(GameObject* parent, const char* name, float font, Vector2 at, Vector2 size) {
    UIText* t = UIBuild::Text(parent, name, "", font, UIBuild::COL::POSITIVE, kOrder + 2);
    t->RectTransform()->sizeDelta = size;
    t->RectTransform()->anchoredPosition = at;
    return t;
}

// The rect is as wide and tall as the triangle's scale. Raycasts are off, so an icon never takes a
// press meant for the button beneath it.
TriangleIconMesh* Triangle(GameObject* parent, const std::string& name, float scale, UIBuild::COL colour,
                           int order) {
    TriangleIconMesh* tri = UIBuild::Graphic<TriangleIconMesh>(parent, name, colour, order);
    tri->triScale = scale;
    tri->raycastTarget = false;
    tri->RectTransform()->sizeDelta = {scale, scale};
    return tri;
}
} // namespace

// Builds every icon and cover up front; SetStage then only moves, shows and hides them. The game
// type and the callbacks keep their defaults, so the owner sets them after this returns.
SetButton* SetButton::Build(GameObject* parent, const std::string& name) {
    using namespace SetSelectLayout;
    UIBuild::BuiltButton b = UIBuild::Button(parent, name, "", kButtonWidth, 1, kIdFont, kOrder);
    SetButton* s = b.object->AddComponent<SetButton>();
    s->btn = b.button;
    s->btnTavo = b.tavo;
    s->cellFg = b.fill;
    s->outline = b.outline;
    s->label = b.label;
    s->label->RectTransform()->sizeDelta = {0.5f, 0.6f};
    s->label->RectTransform()->anchoredPosition = kIdAt;
    s->labelProgress = Part(b.object, "Progress", kProgressFont, kProgressAt, {0.9f, 0.5f});
    UIBuild::AddSwap(b, s->labelProgress->GetGameObject());
    s->tryteStartPos = kTryteStart;
    for (int i = 0; i < kMaxTryteIcons; ++i) {
        TriangleIconMesh* icon =
            Triangle(b.object, "Tryte " + std::to_string(i), kTryteScale, UIBuild::COL::POSITIVE, kOrder + 2);
        UIBuild::AddSwap(b, icon->GetGameObject());
        // The cover draws one order above its icon in the background colour, so it hides the part
        // of the icon it overlaps.
        TriangleIconMesh* cover = Triangle(b.object, "Tryte Cover " + std::to_string(i), kCoverScale,
                                           UIBuild::COL::BACKGROUND, kOrder + 3);
        UIBuild::AddFillLike(b, cover->GetGameObject());
        s->tryteIcons.push_back(icon);
        s->tryteIconsFg.push_back(cover);
    }
    return s;
}

// Only 0 to 9 get the extra zero: 7 gives "07", while 12, 100 and negative counts are written as
// they are.
std::string SetButton::ProgressText(int done, int levels) {
    return (done >= 0 && done <= 9 ? "0" : "") + std::to_string(done) + "/" + std::to_string(levels);
}

// With r = 3 the icons land at start - step, start and start + step; with r = 2, half a step
// either side of start.
float SetButton::IconX(float start, int c, int r) {
    const float step = SetSelectLayout::kTryteStep;
    return start + step * float(c) - step * 0.5f * float(r - 1);
}

// The flag keeps a repeated enable from subscribing twice, which would run OnClick twice for one
// press. Without a button it stays false, so a later enable can still subscribe.
void SetButton::OnEnable() {
    if (listening_ || !btn) return;
    btn->eventClick.Add(this, &SetButton::OnClick);
    listening_ = true;
}

void SetButton::OnDisable() {
    if (!listening_ || !btn) return;
    btn->eventClick.Remove(this, &SetButton::OnClick);
    listening_ = false;
}

// Goes through OnDisable, whose flag makes this harmless when the button is already unsubscribed.
void SetButton::OnDestroy() {
    OnDisable();
}

// The fill changes first because the outline's size and the focus ring are both taken from it.
// Meshes are marked dirty only when their width really changes.
void SetButton::SetWidth(float width) {
    if (cellFg && cellFg->width != width) {
        cellFg->width = width;
        cellFg->SetAllDirty();
    }
    if (outline && outline->width != width) {
        outline->width = width;
        if (cellFg) outline->RectTransform()->SetSize(UIBuild::OutlineExtent(cellFg->Extent()));
        outline->SetAllDirty();
    }
    if (btnTavo) UIBuild::FitFocusRing(btnTavo->focusRing, cellFg);
    if (btnTavo) btnTavo->UpdateSize();
}

// Set gameType before calling this: it decides which progression and which completion count are
// read. A missing progression or set is not an error: the button shows "00/0", no icons, and
// counts as incomplete.
void SetButton::SetStage(int stage) {
    stageToLoad = stage;
    const SaveData* prefs = SaveData::Exists() ? SaveData::Instance() : nullptr;
    const GameProgression* progression = nullptr;
    int done = 0;
    switch (gameType) {
    case GameType::Daily:
        progression = DailySchedule::Exists() ? DailySchedule::Instance()->Progression() : nullptr;
        done = prefs ? prefs->CountLevelsCompleteInDailyStage(stage) : 0;
        break;
    case GameType::Stage:
        progression = StateGame::Instance()->campaign.get();
        done = prefs ? prefs->CountLevelsCompleteInStage(stage) : 0;
        break;
    case GameType::Generate:
        break;
    }
    const Stage* set = progression ? progression->Item(stage) : nullptr;
    const int levels = set ? set->LevelCount() : 0;
    if (label) label->SetText(set ? set->stageId : gameType == GameType::Generate ? "stage_id" : "");
    if (labelProgress) labelProgress->SetText(ProgressText(set ? done : 0, levels));
    // A set with no levels counts as complete, since 0 >= 0. The width and the covers below both
    // depend on this.
    complete_ = set && done >= levels;

    using namespace SetSelectLayout;
    float width = complete_ ? kButtonWidthDone : kButtonWidth;
    if (gameType == GameType::Daily) width += kDailyExtra;
    SetWidth(width);

    // Everything is hidden first, because an earlier call may have shown more icons, or covers the
    // set no longer needs.
    for (TriangleIconMesh* t : tryteIcons) t->GetGameObject()->SetActive(false);
    for (TriangleIconMesh* t : tryteIconsFg) t->GetGameObject()->SetActive(false);
    const int r = set ? set->rewardCount : 0;
    for (int c = 0; c < r && c < int(tryteIcons.size()); ++c) {
        const Vector2 at{IconX(tryteStartPos.x, c, r), tryteStartPos.y};
        tryteIcons[size_t(c)]->RectTransform()->anchoredPosition = at;
        tryteIcons[size_t(c)]->GetGameObject()->SetActive(true);
        // An incomplete set keeps its covers over the icons; completing it leaves them bare.
        if (!complete_ && c < int(tryteIconsFg.size())) {
            tryteIconsFg[size_t(c)]->RectTransform()->anchoredPosition = at;
            tryteIconsFg[size_t(c)]->GetGameObject()->SetActive(true);
        }
    }
}

// Every check comes before the game is touched, so a refused press changes nothing. Sets count
// from 0: with 3 unlocked, 0 to 2 open and 3 is refused.
void SetButton::OnClick() {
    ScreenStack* gsm = ScreenStack::Instance();
    const std::string_view home = gameType == GameType::Daily ? Screen::kDailySelect : Screen::kSetSelect;
    if (gsm->CurrentState() != &gsm->GetState(home)) return;
    if (ownerReady && !ownerReady()) return;
    // A campaign set past the tryte count stays shut, even if its button were reached.
    if (gameType == GameType::Stage && TryteManager::Exists() &&
        stageToLoad >= TryteManager::Instance()->NumStagesUnlocked())
        return;
    StateGame* game = StateGame::Instance();
    game->gameType = gameType;
    if (gameType == GameType::Generate) {
        game->SetStage(0);
        Generation* generation = Generation::Instance();
        const uint32_t base = uint32_t(Random::Range(0, std::numeric_limits<int32_t>::max()));
        // Time in hundredths of a second, so 12.5 s gives 1250. Going through int64_t keeps the
        // float conversion in range after a long run, and the unsigned sum wraps instead of
        // overflowing.
        const uint32_t hundredths = uint32_t(int64_t(Time::RealtimeSinceStartup() * 100.0f));
        generation->seed = int32_t(base + hundredths);
        RandomLevelSettings{genGridSizeX, genGridSizeY, genType1Len,
                            genType2Len,  genType3Len,  genMaxNumCrossing}
            .ApplyTo(*generation);
    } else {
        game->SetStage(stageToLoad);
    }
    // The hand-over comes last, once the game type, the set and any generation settings are in
    // place.
    if (toLevelSelect) toLevelSelect();
}
