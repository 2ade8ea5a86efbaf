// The start of a run: the stack of screens up to the Game state, with the level chosen on the way.
#include "flow/PlayEntry.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Log.h"
#include "flow/GameScene.h"
#include "flow/StateGame.h"
#include "generation/Generation.h"
#include "generation/OnlineManager.h"
#include "generation/RandomLevelSettings.h"

#include <cctype>
#include <charconv>

// Turns a start request into a series of state pushes that ends in the Game state. Start launches
// the Enter coroutine, which spreads its work over several frames and ends by setting the flag
// behind finished(). For a named level, ParseSetLevel splits the text, a Find function turns the
// set name into an index, and StateGame receives type, stage and level before the level selection
// is pushed. Lookup failures return -1 and fall back to the first set, so a mistyped name still
// starts a level.
bool PlayEntry::ParseSetLevel(const std::string& text, std::string& set, int& level) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
    // hold.
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The number must fill the rest of the text: "A:" has no digits, "A:1x" and "A:1:2" stop
    // early, and a value too big for int sets ec. The outputs are written only after this check,
    // so a failed parse leaves the caller's values alone.
    if (first == last || ec != std::errc() || end != last || value < 1) return false;
    set = text.substr(0, colon);
    level = value;
    return true;
}

// Exact, case-sensitive match; the first hit wins and null stages are skipped. Without a campaign
// the answer is -1, as for an unknown name.
int PlayEntry::FindCampaignSet(const std::string& set) {
    const GSM* gsm = GSM::Instance();
    if (!gsm->normal_progression) return -1;
    const auto& stages = gsm->normal_progression->_Stages;
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i] && stages[i]->stage_id == set) return int(i);
    return -1;
}

// Walks today's sets in order and returns the first match. With "DA" and "DB" loaded, "B" gives 1
// through the last character of the id, and "DB" gives 1 through the full name.
int PlayEntry::FindDailySet(const std::string& set) {
    const GameProgression* daily = OnlineManager::Instance()->progression();
    if (!daily) return -1;
    for (size_t i = 0; i < daily->_Stages.size(); ++i) {
        const auto& stage = daily->_Stages[i];
        if (!stage) continue;
        const std::string& id = stage->stage_id;
        // A daily set is named by the day's short name and its letter; the letter alone names it too.
        if (id == set || (set.size() == 1 && !id.empty() && id.back() == set[0])) return int(i);
    }
    return -1;
}

void PlayEntry::Start() {
    StartRoutine(Enter());
}

// Each push or pop is followed by a one-frame wait, so the next step meets the state already
// changed.
Routine PlayEntry::Enter() {
    // The game-state manager makes its first stack in its first frame.
    co_await Wait::NextFrame();
    if (request.kind == Kind::Menu) {
        _Finished = true;
        co_return;
    }
    GSM* gsm = GSM::Instance();
    StateGame* game = StateGame::Instance();
    // The language screen is popped only if it is the current state; otherwise the stack is left
    // as it stands.
    if (gsm->CurrentState() == &gsm->GetState(GSM::GameState::LanguageSelect)) {
        gsm->PopState();
        co_await Wait::NextFrame();
    }

    std::string set;
    int level = 1;
    if (request.kind != Kind::Random && !ParseSetLevel(request.text, set, level)) {
        Log::Error("Bad start level \"" + request.text +
                   "\" (expected SET:LEVEL, e.g. A:1); playing the first level.");
        set.clear();
        level = 1;
    }

    switch (request.kind) {
    case Kind::Campaign: {
        if (!gsm->normal_progression || gsm->normal_progression->Length() == 0) {
            Log::Error("No campaign set to start in; staying at the menu.");
            _Finished = true;
            co_return;
        }
        // An empty set name means the text did not parse, and index 0 is used without a second
        // error. An unknown name also gives 0 but keeps the requested level.
        int index = set.empty() ? 0 : FindCampaignSet(set);
        if (index < 0) {
            Log::Error("No campaign set \"" + set + "\"; playing the first set.");
            index = 0;
        }
        gsm->PushState(GSM::GameState::StageSelect);
        co_await Wait::NextFrame();
        game->gameType = StateGame::GameType::Stage;
        game->SetStage(index);
        // Levels are counted from 1 in the request and from 0 here: "A:3" sets level 2.
        game->SetLevel(level - 1);
        break;
    }
    case Kind::Daily: {
        gsm->PushState(GSM::GameState::DailySelect);
        co_await Wait::NextFrame();
        // Today's sets are made at once, as if the daily screen's slide had ended; the end of the real
        // slide then finds them made.
        OnlineManager* online = OnlineManager::Instance();
        online->OnUIAnimCompete();
        // Both conditions must hold before the lookup, since FindDailySet reads the sets being
        // generated. Until then the routine stays here and finished() remains false.
        co_await Wait::Until(
            [online] { return online->generationComplete() && !online->_is_generating_levels; });
        int index = set.empty() ? 0 : FindDailySet(set);
        if (index < 0) {
            Log::Error("No daily set \"" + set + "\" today; playing the first daily set.");
            index = 0;
        }
        game->gameType = StateGame::GameType::Daily;
        game->SetStage(index);
        game->SetLevel(level - 1);
        break;
    }
    case Kind::Menu:
        break;
    case Kind::Random: {
        int button = request.randomButton;
        if (button < 0 || button > 2) {
            Log::Error("No random-level button " + std::to_string(button) + "; using button 0.");
            button = 0;
        }
        gsm->PushState(GSM::GameState::StageSelect);
        co_await Wait::NextFrame();
        // The settings go into Generation before the level selection is pushed, so they are in
        // place when the run is passed on.
        RANDOM_LEVEL_BUTTONS[button].ApplyTo(*Generation::Instance());
        game->gameType = StateGame::GameType::Generate;
        game->SetStage(0);
        break;
    }
    }
    gsm->PushState(GSM::GameState::LevelSelect);
    co_await Wait::NextFrame();
    // The level selection passes a random run on to the Game state by itself.
    if (game->gameType != StateGame::GameType::Generate) gsm->PushState(GSM::GameState::Game);
    _Finished = true;
}
