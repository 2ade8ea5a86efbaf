// The daily screens' text labels.
#include "flow/DailyLabels.h"

#include "core/GSM.h"
#include "engine/Localization.h"
#include "generation/Clock.h"
#include "generation/OnlineManager.h"
#include "ui/TryteLabelNEW.h"
#include "ui/UIText.h"

#include <algorithm>

// Fills the daily screens' labels from the date, the weekday, the generation's progress and the
// difficulty terms. Most texts are made anew when their state is entered, so a change of day or
// language shows at the next entry; the percentage follows progress events instead. Whatever a
// label attaches to the GSM or the OnlineManager it takes off again when destroyed, provided that
// singleton still exists.
void DailyStateLabel::Bind(GSM::GameState state, std::function<std::string()> text) {
    _label = gameObject()->GetComponent<UIText>();
    _binding.Bind(&GSM::Instance()->GetState(state), StateBinding::On::Enter,
                  [this, text = std::move(text)] { _label->SetText(text()); });
}

void DailyStateLabel::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
}

void DailyTitle::Awake() {
    Bind(GSM::GameState::DailySelect, [] { return Clock::Today().ToString(); });
}

void DailyLabelDay::Awake() {
    Bind(GSM::GameState::DailySelect, [] { return OnlineManager::GetTodaysDayName(); });
}

std::string DailyProgressLabel::Format(float progress) {
    // Progress is levels made over at most 75: a whole percent is never nearer than 1/75 below the next,
    // so the nudge only absorbs the float's error (21 of 50 is 0.41999999f, shown as 042).
    const int p = std::clamp(int(double(progress) * 100.0 + 1e-4), 0, 100);
    return TryteLabelNEW::Format(p);
}

void DailyProgressLabel::Awake() {
    _label = gameObject()->GetComponent<UIText>();
    // The handler writes through _label, so the label is fetched before the handler is registered.
    OnlineManager::Instance()->EventGenerationProgressed.Add(this,
                                                             &DailyProgressLabel::OnGenerationProgressed);
    // Shows the progress made so far, which would otherwise stay unseen until the next event.
    OnGenerationProgressed();
}

void DailyProgressLabel::OnDestroy() {
    if (OnlineManager::Exists())
        OnlineManager::Instance()->EventGenerationProgressed.Remove(
            this, &DailyProgressLabel::OnGenerationProgressed);
}

void DailyProgressLabel::OnGenerationProgressed() {
    _label->SetText(Format(OnlineManager::Instance()->generationProgress()));
}

std::string DailyDescription::Text() {
    std::string text = Localization::GetTranslation("_daily_description") + "\n\n";
    for (int day = 0; day < 7; ++day) {
        // The break goes before each line but the first, so the text does not end in an empty
        // line.
        if (day > 0) text += "\n";
        // The colon is the language's: a space before it in French, full width in Chinese and Japanese.
        text += Localization::GetTranslation("_label_value", {{"LABEL", OnlineManager::GetDayName(day)},
                                                              {"VALUE", DailyUpcomingView::Difficulty(day)}});
    }
    return text;
}

void DailyDescription::Awake() {
    Bind(GSM::GameState::DailyQuestion, [] { return Text(); });
}

std::string DailyUpcomingView::Difficulty(int day_id) {
    // Guards the table lookup: ids outside 0 to 6 give an empty text.
    if (day_id < 0 || day_id >= 7) return "";
    return Localization::GetTranslation(_day_difficulty[day_id]);
}

// The remainder wraps the week: for today = 6, (6 + 1) % 7 is 0, the first entry of the table.
std::string DailyUpcomingView::TomorrowText(int today) {
    return Localization::GetTranslation(
        "_label_value_below",
        {{"LABEL", Localization::GetTranslation("_tomorrow")}, {"VALUE", Difficulty((today + 1) % 7)}});
}

void DailyUpcomingView::Init() {
    _binding.Bind(&GSM::Instance()->GetState(GSM::GameState::DailySelect), StateBinding::On::Enter,
                  [this] { OnDailyEnter(); });
}

void DailyUpcomingView::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    // This override replaces the singleton's own OnDestroy, so that one has to be called
    // explicitly.
    MonoSingleton<DailyUpcomingView>::OnDestroy();
}

void DailyUpcomingView::OnDailyEnter() {
    // Read once, so both labels are worked out from the same day. Either label may be left null.
    const int today = OnlineManager::GetTodaysDayID();
    if (label_today) label_today->SetText(Difficulty(today));
    if (label_tomorrow) label_tomorrow->SetText(TomorrowText(today));
}
