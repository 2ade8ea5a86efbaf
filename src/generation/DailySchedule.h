// The daily schedule: today's day string and id, the new-day reset, and generating today's daily sets.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

class SetBuilder;
class ThemeManager;

// Today's sets come from the themes and the set builder it is given, which outlive it.
class DailySchedule : public Singleton<DailySchedule> {
public:
    static constexpr int kMaxDailyStages = 3;
    static constexpr const char* kDateFormat = "ddMMyyyy";
    static constexpr int kDefaultNumberOfStages = 1;
    // Localization terms of the day names and the short names, by day id (Monday 0 .. Sunday 6).
    static constexpr const char* kDays[7] = {"_day_monday",   "_day_tuesday", "_day_wednesday",
                                             "_day_thursday", "_day_friday",  "_day_saturday",
                                             "_day_sunday"};
    static constexpr const char* kDaysShort[7] = {"D", "D", "D", "D", "D", "D", "D"};

    VoidDelegate eventFetchNumStagesStarted;
    VoidDelegate eventLevelGenerationStarted;
    // Raised when the totals are set (also by a new day's reset) and after every level.
    VoidDelegate eventGenerationProgressed;

    bool debugLog = false;
    int stagesToCreate = 25;
    bool hasGeneratedLevels = false;
    std::shared_ptr<GameProgression> dailyProgression;
    int numberOfStages = kDefaultNumberOfStages;
    int generationProgressTotal = 25;
    int generationProgress = 0;
    bool inStateDaily = false;
    bool justEntered = false;
    bool isGeneratingLevels = false;

    // The save data lives above this layer; whoever wires the game connects these. Without them the
    // stored day is kept in memory only and there is no daily progress to reset.
    struct SaveHooks {
        // The stored day string ("" when none).
        std::function<std::string()> getDailyDate;
        // Stores today's day string when it differs from the stored one.
        std::function<void(const std::string& today)> setDate;
        // Clears the completion of daily sets 0..2 and of their levels 0..24.
        std::function<void()> resetDailyProgress;
    };
    SaveHooks saveHooks;
    // Turns a localization term into the current language's text; the term itself until set.
    static std::function<std::string(const std::string& term)> termLookup;

    DailySchedule(ThemeManager& themes, SetBuilder& builder);

    float GenerationProgress() const { return float(generationProgress) / float(generationProgressTotal); }
    bool GenerationComplete() const { return generationProgress >= generationProgressTotal; }
    GameProgression* Progression() const { return dailyProgression.get(); }
    bool IsDailyLevelsReady() const { return hasGeneratedLevels; }

    // The state wiring calls these on the DailySelect state's enter, gained-focus and exit events, and
    // OnUIAnimCompete when the board view's slide has finished.
    void OnDailyEnter();
    void OnDailyGainedFocus();
    void OnDailyExit();
    void OnUIAnimCompete();

    // Today's local date as "ddMMyyyy".
    static std::string GetDate();
    // Monday 0 .. Sunday 6.
    static int GetTodaysDayID();
    static std::string GetTodaysDayName() { return GetDayName(GetTodaysDayID()); }
    // "" out of range 0..6.
    static std::string GetDayName(int dayId);
    static std::string GetDayNameShort(int dayId);
    // The day string read as a number; a random seed in [0, 10000) if that is not positive.
    static int GetDateSeed(const std::string& dayString);
    bool IsNewDay() const;

    // Generates today's sets over frames. A second call while one runs waits for it to finish first,
    // so two generations never share the generator or the progression.
    Routine GenerateLevels();
    void OnLevelCreated(bool success);

private:
    ThemeManager& themes_;
    SetBuilder& builder_;
    std::string storedDailyDate_;
};
