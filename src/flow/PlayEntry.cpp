// The start of a run: the stack of screens up to the Game state, with the level chosen on the way.
#include "flow/PlayEntry.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "engine/Log.h"
#include "flow/GameScene.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"

#include <cctype>
#include <charconv>

// Builds the screen stack for a requested start, as a routine that Start launches and that spreads
// its work over frames. Enter waits for the first stack, takes off a language screen, turns
// SET:LEVEL into a set index and a level, gives them to StateGame, and then pushes the level
// selection and, outside a random run, Game. Names that the two Find helpers do not know come back
// as -1 and fall back to the first set with a logged error. Each way out of Enter sets finished_,
// giving up included.
bool PlayEntry::ParseSetLevel(const std::string& text, std::string& set, int& level) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars takes no leading space or plus sign and stops at the first non-digit, so end must
    // have reached last: "A:12" gives A and 12, while "A:", "A:0" and "A:3x" fail. The outputs are
    // written only after this check, so a failed parse leaves the caller's values alone.
    if (first == last || ec != std::errc() || end != last || value < 1) return false;
    set = text.substr(0, colon);
    level = value;
    return true;
}

int PlayEntry::FindCampaignSet(const std::string& set) {
    const GameProgression* campaign = StateGame::Instance()->campaign.get();
    if (!campaign) return -1;
    const auto& stages = campaign->stages;
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i] && stages[i]->stageId == set) return int(i);
    return -1;
}

int PlayEntry::FindDailySet(const std::string& set) {
    const GameProgression* daily = DailySchedule::Instance()->Progression();
    if (!daily) return -1;
    // The first match wins: with sets DA and DB, both "DB" and "B" give index 1.
    for (size_t i = 0; i < daily->stages.size(); ++i) {
        const auto& stage = daily->stages[i];
        if (!stage) continue;
        const std::string& id = stage->stageId;
        // A daily set is named by the day's short name and its letter; the letter alone names it too.
        if (id == set || (set.size() == 1 && !id.empty() && id.back() == set[0])) return int(i);
    }
    return -1;
}

void PlayEntry::Start() {
    StartRoutine(Enter());
}

Routine PlayEntry::Enter() {
    // The game-state manager makes its first stack in its first frame.
    co_await Wait::NextFrame();
    if (request.kind == Kind::Menu) {
        finished_ = true;
        co_return;
    }
    ScreenStack* gsm = ScreenStack::Instance();
    StateGame* game = StateGame::Instance();
    if (gsm->CurrentState() == &gsm->GetState(Screen::kLanguageSelect)) {
        gsm->PopState();
        co_await Wait::NextFrame();
    }

    std::string set;
    int level = 1;
    // A random run has no text to parse, so it keeps the empty set name and level 1.
    if (request.kind != Kind::Random && !ParseSetLevel(request.text, set, level)) {
        Log::Error("Bad start level \"" + request.text +
                   "\" (expected SET:LEVEL, e.g. A:1); playing the first level.");
        set.clear();
        level = 1;
    }

    switch (request.kind) {
    case Kind::Campaign: {
        if (!game->campaign || game->campaign->Length() == 0) {
            Log::Error("No campaign set to start in; staying at the menu.");
            finished_ = true;
            co_return;
        }
        // An empty set name means that the text did not parse, which picks the first set without a
        // second error.
        int index = set.empty() ? 0 : FindCampaignSet(set);
        if (index < 0) {
            Log::Error("No campaign set \"" + set + "\"; playing the first set.");
            index = 0;
        }
        gsm->PushState(Screen::kSetSelect);
        co_await Wait::NextFrame();
        game->gameType = StateGame::GameType::Stage;
        game->SetStage(index);
        // Requests count levels from 1 and StateGame from 0, so A:1 becomes SetLevel(0).
        game->SetLevel(level - 1);
        break;
    }
    case Kind::Daily: {
        gsm->PushState(Screen::kDailySelect);
        co_await Wait::NextFrame();
        // Today's sets are made at once, as if the daily screen's slide had ended; the end of the real
        // slide then finds them made.
        DailySchedule* online = DailySchedule::Instance();
        online->OnUIAnimCompete();
        // The set is looked up only after generation has ended, since an earlier search could miss
        // today's names.
        co_await Wait::Until(
            [online] { return online->GenerationComplete() && !online->isGeneratingLevels; });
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
        gsm->PushState(Screen::kSetSelect);
        co_await Wait::NextFrame();
        // The button's settings go into Generation before the level selection is pushed, because
        // that screen starts the run by itself.
        kRandomLevelButtons[button].ApplyTo(*Generation::Instance());
        game->gameType = StateGame::GameType::Generate;
        game->SetStage(0);
        break;
    }
    }
    gsm->PushState(Screen::kLevelSelect);
    co_await Wait::NextFrame();
    // The level selection passes a random run on to the Game state by itself.
    if (game->gameType != StateGame::GameType::Generate) gsm->PushState(Screen::kGame);
    finished_ = true;
}
