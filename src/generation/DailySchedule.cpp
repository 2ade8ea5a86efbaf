// The daily cycle: new-day detection and progress reset, and today's sets generated over frames.
#include "generation/DailySchedule.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "generation/Clock.h"
#include "generation/SetBuilder.h"
#include "generation/ThemeManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

// One lookup shared by all schedules; while it is empty, GetDayName returns the bare term.
std::function<std::string(const std::string&)> DailySchedule::termLookup;

// The default hooks keep the date in this object only, so it lasts no longer than the object does.
// They capture this, so they must not outlive it.
DailySchedule::DailySchedule(ThemeManager& themes, SetBuilder& builder) : themes_(themes), builder_(builder) {
    saveHooks.getDailyDate = [this] { return storedDailyDate_; };
    saveHooks.setDate = [this](const std::string& today) { storedDailyDate_ = today; };
    saveHooks.resetDailyProgress = [] {};
}

// Day, month, year with leading zeros: 5 March 2024 gives "05032024".
std::string DailySchedule::GetDate() {
    const LocalDate d = Clock::Today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.day, d.month, d.year);
    return buf;
}

// Shifts the week by one: DayOfWeek 1 becomes 0, and 0 becomes 6.
int DailySchedule::GetTodaysDayID() {
    const int id = Clock::Today().DayOfWeek() - 1;
    return id == -1 ? 6 : id;
}

std::string DailySchedule::GetDayName(int dayId) {
    if (dayId < 0 || dayId >= 7) return "";
    const std::string term = kDays[dayId];
    return termLookup ? termLookup(term) : term;
}

std::string DailySchedule::GetDayNameShort(int dayId) {
    if (dayId < 0 || dayId >= 7) return "";
    return kDaysShort[dayId];
}

// "05032024" gives 5032024, so a date always yields the same seed. Text that is not wholly a
// number, or not above zero, gets a random seed instead.
int DailySchedule::GetDateSeed(const std::string& dayString) {
    int seed = 0;
    auto [end, ec] = std::from_chars(dayString.data(), dayString.data() + dayString.size(), seed);
    if (ec != std::errc() || end != dayString.data() + dayString.size()) seed = 0;
    if (seed <= 0) seed = Random::Range(0, 10000);
    return seed;
}

// Any difference counts as a new day, including a clock set back.
bool DailySchedule::IsNewDay() const {
    const std::string stored = saveHooks.getDailyDate ? saveHooks.getDailyDate() : storedDailyDate_;
    return stored != GetDate();
}

void DailySchedule::OnDailyEnter() {
    inStateDaily = true;
    justEntered = true;
    // Must be read before setDate stores today's date, or no day would ever look new.
    const bool newDay = IsNewDay();
    if (newDay && debugLog) Log::Info("New Day");
    if (saveHooks.setDate) saveHooks.setDate(GetDate());
    if (!newDay) return;
    if (saveHooks.resetDailyProgress) saveHooks.resetDailyProgress();
    hasGeneratedLevels = false;
    // A provisional total for one set; GenerateLevels replaces it once the number of sets is
    // known.
    generationProgressTotal = stagesToCreate;
    generationProgress = 0;
    // Whoever shows the progress reads it again, whether it answered this entry before or after us.
    eventGenerationProgressed.Invoke();
}

void DailySchedule::OnDailyGainedFocus() {
    inStateDaily = true;
    // Only a fresh entry may start generation, not a return to this screen.
    justEntered = false;
}

void DailySchedule::OnDailyExit() {
    inStateDaily = false;
    justEntered = false;
}

void DailySchedule::OnUIAnimCompete() {
    if (inStateDaily && justEntered && !hasGeneratedLevels) {
        StartRoutine(GenerateLevels());
        // Marks the start, not the end, so a second call during the run starts nothing.
        hasGeneratedLevels = true;
    }
}

// Counts every report, whatever its result.
void DailySchedule::OnLevelCreated(bool) {
    generationProgress += 1;
    eventGenerationProgressed.Invoke();
}

Routine DailySchedule::GenerateLevels() {
    // A new day can begin while the old sets are still being made; the two runs must not overlap.
    if (isGeneratingLevels) co_await Wait::Until([this] { return !isGeneratingLevels; });
    isGeneratingLevels = true;
    co_await Wait::EndOfFrame();

    eventFetchNumStagesStarted.Invoke();
    co_await Wait::EndOfFrame();

    eventLevelGenerationStarted.Invoke();
    const int dayId = GetTodaysDayID();
    const int n = std::clamp(themes_.GetNumStagesForDay(dayId), 1, kMaxDailyStages);
    numberOfStages = n;
    generationProgress = 0;
    // With 3 sets of 10 levels the total is 30.
    generationProgressTotal = n * stagesToCreate;
    eventGenerationProgressed.Invoke();
    const int dateSeed = GetDateSeed(GetDate());
    std::vector<const GenTheme*> themes = themes_.GetTodaysThemes(dateSeed, n, dayId);
    if (debugLog) Log::Info("Generating levels ... ");
    dailyProgression = std::make_shared<GameProgression>();
    // Sized up front because the sets are stored by index as each one is finished.
    dailyProgression->stages.resize(size_t(n));
    const std::string shortName = GetDayNameShort(dayId);
    char letter = 'A';
    co_await Wait::EndOfFrame();

    BoolDelegate levelCreated;
    levelCreated.Add(this, &DailySchedule::OnLevelCreated);
    int stageSeed = dateSeed;
    // No board comes twice in one day, in one set or across them, and the day's tries share one budget.
    SeenBoards seen;
    TryBudget budget(SetBuilder::kDayWork, n * stagesToCreate);
    for (int i = 0; i < n; ++i) {
        if (debugLog) Log::Info("Generating stage: " + std::to_string(i));
        GenTheme theme;
        if (themes[size_t(i)]) {
            theme = *themes[size_t(i)];
        } else {
            Log::Error("No theme for daily stage " + std::to_string(i) + ", the default theme is used.");
        }
        std::shared_ptr<Stage> stage;
        co_await builder_.CreateStage(stageSeed, theme, levelCreated, stagesToCreate, seen, budget, stage);
        // Keeps every slot filled even when no set was produced.
        if (!stage) stage = std::make_shared<Stage>();
        stage->stageId = shortName + letter;
        dailyProgression->stages[size_t(i)] = stage;
        ++letter;
        // Set seeds lie 25 apart: 5032024, 5032049, 5032074.
        stageSeed += 25;
        if (i < n - 1) co_await Wait::EndOfFrame();
    }
    if (debugLog) Log::Info("Generating levels done ");
    // Releases a run waiting at the top.
    isGeneratingLevels = false;
}
