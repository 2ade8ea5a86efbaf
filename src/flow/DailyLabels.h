// The daily screens' text labels: today's date, today's weekday, the generation's percentage, the
// explanation of the weekdays, and the difficulty outlook for today and tomorrow.
#pragma once
#include "core/ScreenStack.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"

#include <functional>
#include <string>
#include <string_view>

class UIText;

// Each label goes on an object with a UIText and takes it at creation.

// A label whose text is made again whenever a state is entered, and on every language change.
class DailyStateLabel : public Behaviour {
public:
    void OnDestroy() override;

protected:
    void Bind(std::string_view state, std::function<std::string()> text);
    UIText* label_ = nullptr;

private:
    StateBinding binding_;
};

// Today's local date, "yyyy-MM-dd", set on entering the daily screen.
class DailyTitle : public DailyStateLabel {
public:
    void Awake() override;
};

// Today's weekday in the current language, set on entering the daily screen.
class DailyLabelDay : public DailyStateLabel {
public:
    void Awake() override;
};

// The generation's progress as a three-digit percentage, on every progress event.
class DailyProgressLabel : public Behaviour {
public:
    // progress 0..1 truncated to a whole percent, clamped to 0..100, three digits: 000, 042, 100.
    static std::string Format(float progress);
    void Awake() override;
    void OnDestroy() override;
    void OnGenerationProgressed();

private:
    UIText* label_ = nullptr;
};

// The explanation of the daily sets with one line per weekday and its difficulty, set on entering the
// explanation screen.
class DailyDescription : public DailyStateLabel {
public:
    static std::string Text();
    void Awake() override;
};

// The difficulty of today's sets and of tomorrow's, set on entering the daily screen.
class DailyUpcomingView : public Singleton<DailyUpcomingView> {
public:
    // The localized difficulty of a day id (DayDifficulty::kByDay), naming the campaign's last set where
    // the day is harder; "" out of range.
    static std::string Difficulty(int dayId);
    // "Tomorrow:\n" and the difficulty of the day after `today` (Sunday is followed by Monday).
    static std::string TomorrowText(int today);

    UIText* labelToday = nullptr;
    UIText* labelTomorrow = nullptr;

    void Init() override;
    void OnDestroy() override;
    void OnDailyEnter();

private:
    StateBinding binding_;
};
