// One set's button.
#include "flow/StageButtonNEW.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "flow/StageSelectLayout.h"
#include "flow/StateGame.h"
#include "generation/Generation.h"
#include "generation/OnlineManager.h"
#include "generation/RandomLevelSettings.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TavoUIMeshTri.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <cstdint>
#include <limits>

namespace {
// The list's items draw above its viewport (which catches drags between them).
constexpr int ORDER = UIBuild::ORDER + 5;

// Builds a set's button, fills it in for a set index and turns a press into the choice of what to
// play. The owner has to assign game_type before SetStage, which uses it to pick the progression
// and the completion count, and from these derives the text, width and reward icons. OnClick
// checks the screen, the owner and the unlock count, then stores the choice in StateGame before
// handing over through to_level_select.
UIText* Part(GameObject* parent, const char* name, float font, Vector2 at, Vector2 size) {
    UIText* t = UIBuild::Text(parent, name, "", font, UIBuild::COL::POSITIVE, ORDER + 2);
    t->rectTransform()->sizeDelta = size;
    t->rectTransform()->anchoredPosition = at;
    return t;
}

TavoUIMeshTri* Triangle(GameObject* parent, const std::string& name, float scale, UIBuild::COL colour,
                        int order) {
    TavoUIMeshTri* tri = UIBuild::Graphic<TavoUIMeshTri>(parent, name, colour, order);
    tri->tri_scale = scale;
    // The triangles are decoration, so they must not take presses meant for the button under them.
    tri->raycastTarget = false;
    tri->rectTransform()->sizeDelta = {scale, scale};
    return tri;
}
} // namespace

StageButtonNEW* StageButtonNEW::Build(GameObject* parent, const std::string& name) {
    using namespace StageSelectLayout;
    UIBuild::HexButton b = UIBuild::Button(parent, name, "", BUTTON_WIDTH, 1, ID_FONT, ORDER);
    StageButtonNEW* s = b.object->AddComponent<StageButtonNEW>();
    s->_btn = b.button;
    s->_btn_tavo = b.tavo;
    s->cell_fg = b.fill;
    s->outline = b.outline;
    s->label = b.label;
    s->label->rectTransform()->sizeDelta = {0.5f, 0.6f};
    s->label->rectTransform()->anchoredPosition = ID_AT;
    s->label_progress = Part(b.object, "Progress", PROGRESS_FONT, PROGRESS_AT, {0.9f, 0.5f});
    UIBuild::AddSwap(b, s->label_progress->gameObject());
    s->_tryte_start_pos = TRYTE_START;
    for (int i = 0; i < MAX_TRYTE_ICONS; ++i) {
        TavoUIMeshTri* icon =
            Triangle(b.object, "Tryte " + std::to_string(i), TRYTE_SCALE, UIBuild::COL::POSITIVE, ORDER + 2);
        UIBuild::AddSwap(b, icon->gameObject());
        // One order above its icon, so the cover in the background colour shows as a hole in it.
        TavoUIMeshTri* cover = Triangle(b.object, "Tryte Cover " + std::to_string(i), COVER_SCALE,
                                        UIBuild::COL::BACKGROUND, ORDER + 3);
        UIBuild::AddFillLike(b, cover->gameObject());
        s->tryte_icons.push_back(icon);
        s->tryte_icons_fg.push_back(cover);
    }
    return s;
}

std::string StageButtonNEW::ProgressText(int done, int levels) {
    // Only 0 to 9 gain a zero: 12 of 25 reads "12/25", and a negative count is written as it is.
    return (done >= 0 && done <= 9 ? "0" : "") + std::to_string(done) + "/" + std::to_string(levels);
}

float StageButtonNEW::IconX(float start, int c, int r) {
    const float step = StageSelectLayout::TRYTE_STEP;
    // Half the row's span is taken off so that the icons stay centred: with start 0.85 and three
    // icons they land at 0.575, 0.85 and 1.125.
    return start + step * float(c) - step * 0.5f * float(r - 1);
}

void StageButtonNEW::OnEnable() {
    // The flag keeps the handler subscribed at most once. It stays clear while there is no button,
    // so a later enable can still subscribe.
    if (_listening || !_btn) return;
    _btn->EventClick.Add(this, &StageButtonNEW::OnClick);
    _listening = true;
}

void StageButtonNEW::OnDisable() {
    if (!_listening || !_btn) return;
    _btn->EventClick.Remove(this, &StageButtonNEW::OnClick);
    _listening = false;
}

void StageButtonNEW::OnDestroy() {
    OnDisable();
}

void StageButtonNEW::SetWidth(float width) {
    // An unchanged width skips the rebuild, which matters because SetStage comes through here on
    // every refresh.
    if (cell_fg && cell_fg->width != width) {
        cell_fg->width = width;
        cell_fg->SetAllDirty();
    }
    if (outline && outline->width != width) {
        outline->width = width;
        // The outline's rectangle is derived from the fill's extent, so the fill must already have
        // its new width.
        if (cell_fg) outline->rectTransform()->SetSize(UIBuild::OutlineExtent(cell_fg->Extent()));
        outline->SetAllDirty();
    }
    if (_btn_tavo) UIBuild::FitFocusRing(_btn_tavo->focus_ring, cell_fg);
    if (_btn_tavo) _btn_tavo->UpdateSize();
}

void StageButtonNEW::SetStage(int stage) {
    stageToLoad = stage;
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Exists() ? PlayerPrefsManager::Instance() : nullptr;
    const GameProgression* progression = nullptr;
    int done = 0;
    switch (game_type) {
    case GameType::Daily:
        progression = OnlineManager::Exists() ? OnlineManager::Instance()->progression() : nullptr;
        done = prefs ? prefs->CountLevelsCompleteInDailyStage(stage) : 0;
        break;
    case GameType::Stage:
        progression = GSM::Instance()->normal_progression.get();
        done = prefs ? prefs->CountLevelsCompleteInStage(stage) : 0;
        break;
    case GameType::Generate:
        // A random run has no progression, so set stays null below: the progress reads "00/0" and
        // no reward icons show.
        break;
    }
    const Stage* set = progression ? progression->Item(stage) : nullptr;
    const int levels = set ? set->LevelCount() : 0;
    if (label) label->SetText(set ? set->stage_id : game_type == GameType::Generate ? "stage_id" : "");
    if (label_progress) label_progress->SetText(ProgressText(set ? done : 0, levels));
    // Without a set the button is not complete, but a set with no levels is, since 0 >= 0.
    _complete = set && done >= levels;

    using namespace StageSelectLayout;
    float width = _complete ? BUTTON_WIDTH_DONE : BUTTON_WIDTH;
    // The extra comes on top of either width: a daily set is 2.925 wide while open and 2.7 once
    // complete.
    if (game_type == GameType::Daily) width += DAILY_EXTRA;
    SetWidth(width);

    // Everything is hidden first because the previous call may have shown more icons, or covers
    // that a completed set no longer has.
    for (TavoUIMeshTri* t : tryte_icons) t->gameObject()->SetActive(false);
    for (TavoUIMeshTri* t : tryte_icons_fg) t->gameObject()->SetActive(false);
    const int r = set ? set->reward_count : 0;
    // Also stops at the number of icons built, so a larger reward count cannot index past the
    // vector.
    for (int c = 0; c < r && c < int(tryte_icons.size()); ++c) {
        const Vector2 at{IconX(_tryte_start_pos.x, c, r), _tryte_start_pos.y};
        tryte_icons[size_t(c)]->rectTransform()->anchoredPosition = at;
        tryte_icons[size_t(c)]->gameObject()->SetActive(true);
        if (!_complete && c < int(tryte_icons_fg.size())) {
            tryte_icons_fg[size_t(c)]->rectTransform()->anchoredPosition = at;
            tryte_icons_fg[size_t(c)]->gameObject()->SetActive(true);
        }
    }
}

void StageButtonNEW::OnClick() {
    GSM* gsm = GSM::Instance();
    const GSM::GameState home =
        game_type == GameType::Daily ? GSM::GameState::DailySelect : GSM::GameState::StageSelect;
    // States are compared by address. Random sets count as belonging to StageSelect, like campaign
    // ones.
    if (gsm->CurrentState() != &gsm->GetState(home)) return;
    if (owner_ready && !owner_ready()) return;
    // A campaign set past the tryte count stays shut, even if its button were reached.
    if (game_type == GameType::Stage && TryteManager::Exists() &&
        stageToLoad >= TryteManager::Instance()->NumStagesUnlocked())
        return;
    StateGame* game = StateGame::Instance();
    game->gameType = game_type;
    if (game_type == GameType::Generate) {
        // Random runs use index 0; stageToLoad plays no part in them.
        game->SetStage(0);
        Generation* generation = Generation::Instance();
        const uint32_t base = uint32_t(Random::Range(0, std::numeric_limits<int32_t>::max()));
        // Goes through a 64-bit integer because converting a float too large for uint32_t directly
        // would be undefined. After 12.5 seconds this is 1250.
        const uint32_t hundredths = uint32_t(int64_t(Time::realtimeSinceStartup() * 100.0f));
        // The sum is unsigned so that it wraps instead of overflowing: 2147483000 + 1250 becomes
        // the seed -2147483046.
        generation->_Seed = int32_t(base + hundredths);
        RandomLevelSettings{genGridSizeX, genGridSizeY, genType1Len,
                            genType2Len,  genType3Len,  genMaxNumCrossing}
            .ApplyTo(*generation);
    } else {
        game->SetStage(stageToLoad);
    }
    // Comes last, so that the game type, the stage and any generation settings are in place when
    // the slide to level selection begins.
    if (to_level_select) to_level_select();
}
