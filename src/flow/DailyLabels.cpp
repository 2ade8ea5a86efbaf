// The daily screens' text labels.
#include "flow/DailyLabels.h"

#include "core/ScreenStack.h"
#include "engine/Localization.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/DayDifficulty.h"
#include "ui/TryteLabel.h"
#include "ui/UIText.h"

#include <algorithm>

// Connects the labels to two sources: entering a screen state, and the daily schedule's progress
// event. The state labels and the outlook give their UIText a function instead of a finished
// string, so the text can be composed again later, while the percentage is set as plain digits.
// DailyDescription takes its difficulties from DailyUpcomingView, so the explanation and the
// outlook agree. Bind looks up the UIText itself, so that component must already be on the object
// when a label wakes.
void DailyStateLabel::Bind(std::string_view state, std::function<std::string()> text) {
    label_ = GetGameObject()->GetComponent<UIText>();
    binding_.Bind(&ScreenStack::Instance()->GetState(state), StateBinding::On::Enter,
                  [this, text = std::move(text)] { label_->SetComposed(text); });
}

void DailyStateLabel::OnDestroy() {
    // The binding points at a state owned by the screen stack, so it is only undone while the
    // stack exists.
    if (ScreenStack::Exists()) binding_.Unbind();
}

void DailyTitle::Awake() {
    Bind(Screen::kDailySelect, [] { return Clock::Today().ToString(); });
}

void DailyLabelDay::Awake() {
    Bind(Screen::kDailySelect, [] { return DailySchedule::GetTodaysDayName(); });
}

std::string DailyProgressLabel::Format(float progress) {
    // Progress is levels made over at most 75: a whole percent is never nearer than 1/75 below the next,
    // so the nudge only absorbs the float's error (21 of 50 is 0.41999999f, shown as 042).
    const int p = std::clamp(int(double(progress) * 100.0 + 1e-4), 0, 100);
    return TryteLabel::Format(p);
}

void DailyProgressLabel::Awake() {
    label_ = GetGameObject()->GetComponent<UIText>();
    DailySchedule::Instance()->eventGenerationProgressed.Add(this,
                                                             &DailyProgressLabel::OnGenerationProgressed);
    // Shows the progress made before this label subscribed, without waiting for the next event.
    OnGenerationProgressed();
}

void DailyProgressLabel::OnDestroy() {
    if (DailySchedule::Exists())
        DailySchedule::Instance()->eventGenerationProgressed.Remove(
            this, &DailyProgressLabel::OnGenerationProgressed);
}

void DailyProgressLabel::OnGenerationProgressed() {
    label_->SetText(Format(DailySchedule::Instance()->GenerationProgress()));
}

std::string DailyDescription::Text() {
    std::string text = Localization::GetTranslation("_daily_description") + "\n\n";
    for (int day = 0; day < 7; ++day) {
        // The break goes before each day but the first, so the text does not end in an empty line.
        if (day > 0) text += "\n";
        // The colon is the language's: a space before it in French, full width in Chinese and Japanese.
        text += Localization::GetTranslation("_label_value", {{"LABEL", DailySchedule::GetDayName(day)},
                                                              {"VALUE", DailyUpcomingView::Difficulty(day)}});
    }
    return text;
}

void DailyDescription::Awake() {
    Bind(Screen::kDailyQuestion, [] { return Text(); });
}

std::string DailyUpcomingView::Difficulty(int dayId) {
    // Keeps the index inside the seven days of kByDay; an id outside them gives an empty text.
    if (dayId < 0 || dayId >= 7) return "";
    const GameProgression* campaign = StateGame::Exists() ? StateGame::Instance()->campaign.get() : nullptr;
    // Without a campaign, or with one that has no stages yet, back() would have nothing to return,
    // so the id falls back to "Z".
    const std::string lastSet =
        campaign && !campaign->stages.empty() ? campaign->stages.back()->stageId : std::string("Z");
    return Localization::GetTranslation(DayDifficulty::kByDay[dayId], {{"SET", lastSet}});
}

// Day ids start at 0 for Monday, so on Sunday (6 + 1) % 7 gives 0 again.
std::string DailyUpcomingView::TomorrowText(int today) {
    return Localization::GetTranslation(
        "_label_value_below",
        {{"LABEL", Localization::GetTranslation("_tomorrow")}, {"VALUE", Difficulty((today + 1) % 7)}});
}

void DailyUpcomingView::Init() {
    binding_.Bind(&ScreenStack::Instance()->GetState(Screen::kDailySelect), StateBinding::On::Enter,
                  [this] { OnDailyEnter(); });
}

void DailyUpcomingView::OnDestroy() {
    if (ScreenStack::Exists()) binding_.Unbind();
    // This override replaces the base class's OnDestroy, which therefore has to be called by hand.
    Singleton<DailyUpcomingView>::OnDestroy();
}

void DailyUpcomingView::OnDailyEnter() {
    // Read once per visit and captured by value: if a text is composed again after midnight, both
    // labels still speak of the day on which the screen was entered. The next entry takes the new
    // day.
    const int today = DailySchedule::GetTodaysDayID();
    if (labelToday) labelToday->SetComposed([today] { return Difficulty(today); });
    if (labelTomorrow) labelTomorrow->SetComposed([today] { return TomorrowText(today); });
}
