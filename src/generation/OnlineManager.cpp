// The daily cycle: new-day detection and progress reset, and today's sets generated over frames.
#include "generation/OnlineManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "generation/Clock.h"
#include "generation/StageCreator.h"
#include "generation/ThemeManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

// Runs the daily cycle from entering the daily state to a finished progression. OnDailyEnter
// compares the stored day with today and clears the old state on a new day; OnUIAnimCompete then
// starts GenerateLevels, which builds the sets one after another through StageCreator and reports
// progress by events. The animation must finish before OnDailyGainedFocus, which clears the
// _just_entered flag that the start depends on.
std::function<std::string(const std::string&)> OnlineManager::termLookup;

OnlineManager::OnlineManager() {
    // These defaults keep the day in this object, so the cycle works before any save data is
    // connected.
    saveHooks.getDailyDate = [this] { return _stored_daily_date; };
    saveHooks.setDate = [this](const std::string& today) { _stored_daily_date = today; };
    saveHooks.resetDailyProgress = [] {};
}

std::string OnlineManager::GetDate() {
    const LocalDate d = Clock::Today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.day, d.month, d.year);
    return buf;
}

int OnlineManager::GetTodaysDayID() {
    // DayOfWeek starts at Sunday 0, while day ids start at Monday. Monday 1 becomes 0, and Sunday
    // 0 becomes -1 and then 6.
    const int id = Clock::Today().DayOfWeek() - 1;
    return id == -1 ? 6 : id;
}

std::string OnlineManager::GetDayName(int day_id) {
    if (day_id < 0 || day_id >= 7) return "";
    const std::string term = _days[day_id];
    return termLookup ? termLookup(term) : term;
}

std::string OnlineManager::GetDayNameShort(int day_id) {
    if (day_id < 0 || day_id >= 7) return "";
    return _days_short[day_id];
}

int OnlineManager::GetDateSeed(const std::string& dayString) {
    int seed = 0;
    // The day string is read as a decimal number, so "05032024" gives 5032024 and the same date
    // gives the same seed. Only text that is not a positive int falls back to a random draw.
    auto [end, ec] = std::from_chars(dayString.data(), dayString.data() + dayString.size(), seed);
    if (ec != std::errc() || end != dayString.data() + dayString.size()) seed = 0;
    if (seed <= 0) seed = Random::Range(0, 10000);
    return seed;
}

bool OnlineManager::IsNewDay() const {
    const std::string stored = saveHooks.getDailyDate ? saveHooks.getDailyDate() : _stored_daily_date;
    return stored != GetDate();
}

void OnlineManager::OnDailyEnter() {
    _in_state_daily = true;
    _just_entered = true;
    // Read before setDate, which stores today and would make every day look old.
    const bool newDay = IsNewDay();
    if (newDay && debug_log) Log::Info("New Day");
    if (saveHooks.setDate) saveHooks.setDate(GetDate());
    if (!newDay) return;
    if (saveHooks.resetDailyProgress) saveHooks.resetDailyProgress();
    // Lets OnUIAnimCompete start a generation again. The total below is for one set until
    // GenerateLevels knows the number of sets.
    _has_generated_levels = false;
    _generation_progress_total = stages_to_create;
    _generation_progress = 0;
    // Whoever shows the progress reads it again, whether it answered this entry before or after us.
    EventGenerationProgressed.Invoke();
}

void OnlineManager::OnDailyGainedFocus() {
    _in_state_daily = true;
    _just_entered = false;
}

void OnlineManager::OnDailyExit() {
    _in_state_daily = false;
    _just_entered = false;
}

void OnlineManager::OnUIAnimCompete() {
    if (_in_state_daily && _just_entered && !_has_generated_levels) {
        StartRoutine(GenerateLevels());
        // Marks the generation as started, not finished, so a later animation on the same day does
        // not start another.
        _has_generated_levels = true;
    }
}

void OnlineManager::OnLevelCreated(bool) {
    // Levels that could not be generated count too, so the progress still reaches its total.
    _generation_progress += 1;
    EventGenerationProgressed.Invoke();
}

Routine OnlineManager::GenerateLevels() {
    if (_is_generating_levels) co_await Wait::Until([this] { return !_is_generating_levels; });
    _is_generating_levels = true;
    co_await Wait::EndOfFrame();

    EventFetchNumStagesStarted.Invoke();
    co_await Wait::EndOfFrame();

    EventLevelGenerationStarted.Invoke();
    ThemeManager* themeManager = ThemeManager::Instance();
    const int dayId = GetTodaysDayID();
    // At least one set and at most MAX_DAILY_STAGES. With 2 sets of 25 levels the progress total
    // becomes 50.
    const int n = std::clamp(themeManager->GetNumStagesForDay(dayId), 1, MAX_DAILY_STAGES);
    _number_of_stages = n;
    _generation_progress = 0;
    _generation_progress_total = n * stages_to_create;
    EventGenerationProgressed.Invoke();
    const int dateSeed = GetDateSeed(GetDate());
    std::vector<const GenTheme*> themes = themeManager->GetTodaysThemes(dateSeed, n, dayId);
    if (debug_log) Log::Info("Generating levels ... ");
    // A new object each time, so whoever still shares the previous progression keeps it intact.
    // Its stages stay null until each set is finished.
    _daily_progression = std::make_shared<GameProgression>();
    _daily_progression->_Stages.resize(size_t(n));
    const std::string shortName = GetDayNameShort(dayId);
    char letter = 'A';
    co_await Wait::EndOfFrame();

    BoolDelegate levelCreated;
    levelCreated.Add(this, &OnlineManager::OnLevelCreated);
    int stageSeed = dateSeed;
    for (int i = 0; i < n; ++i) {
        if (debug_log) Log::Info("Generating stage: " + std::to_string(i));
        GenTheme theme;
        if (themes[size_t(i)]) {
            theme = *themes[size_t(i)];
        } else {
            Log::Error("No theme for daily stage " + std::to_string(i) + ", the default theme is used.");
        }
        std::shared_ptr<Stage> stage;
        co_await StageCreator::Instance()->CreateStage(stageSeed, theme, levelCreated, stages_to_create,
                                                       stage);
        if (!stage) stage = std::make_shared<Stage>();
        // The ids are the short day name plus a running letter, such as "DA", "DB" and "DC".
        stage->stage_id = shortName + letter;
        _daily_progression->_Stages[size_t(i)] = stage;
        ++letter;
        // Gives each set its own starting seed: from 5032024 the sets start at 5032024, 5032049
        // and 5032074.
        stageSeed += 25;
        if (i < n - 1) co_await Wait::EndOfFrame();
    }
    if (debug_log) Log::Info("Generating levels done ");
    _is_generating_levels = false;
}
