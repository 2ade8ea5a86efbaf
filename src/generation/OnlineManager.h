// The daily schedule: today's day string and id, the new-day reset, and generating today's daily sets.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

class OnlineManager : public MonoSingleton<OnlineManager> {
public:
    static constexpr int MAX_DAILY_STAGES = 3;
    static constexpr const char* _DateFormat = "ddMMyyyy";
    static constexpr int _default_number_of_stages = 1;
    // Localization terms of the day names and the short names, by day id (Monday 0 .. Sunday 6).
    static constexpr const char* _days[7] = {"_day_monday",   "_day_tuesday", "_day_wednesday",
                                             "_day_thursday", "_day_friday",  "_day_saturday",
                                             "_day_sunday"};
    static constexpr const char* _days_short[7] = {"D", "D", "D", "D", "D", "D", "D"};

    VoidDelegate EventFetchNumStagesStarted;
    VoidDelegate EventLevelGenerationStarted;
    // Raised when the totals are set (also by a new day's reset) and after every level.
    VoidDelegate EventGenerationProgressed;

    bool debug_log = false;
    int stages_to_create = 25;
    bool _has_generated_levels = false;
    std::shared_ptr<GameProgression> _daily_progression;
    int _number_of_stages = _default_number_of_stages;
    int _generation_progress_total = 25;
    int _generation_progress = 0;
    bool _in_state_daily = false;
    bool _just_entered = false;
    bool _is_generating_levels = false;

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

    OnlineManager();

    float generationProgress() const {
        return float(_generation_progress) / float(_generation_progress_total);
    }
    bool generationComplete() const { return _generation_progress >= _generation_progress_total; }
    GameProgression* progression() const { return _daily_progression.get(); }
    bool IsDailyLevelsReady() const { return _has_generated_levels; }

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
    static std::string GetDayName(int day_id);
    static std::string GetDayNameShort(int day_id);
    // The day string read as a number; a random seed in [0, 10000) if that is not positive.
    static int GetDateSeed(const std::string& dayString);
    bool IsNewDay() const;

    // Generates today's sets over frames. A second call while one runs waits for it to finish first,
    // so two generations never share the generator or the progression.
    Routine GenerateLevels();
    void OnLevelCreated(bool success);

private:
    std::string _stored_daily_date;
};
