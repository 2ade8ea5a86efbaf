// The local date from the system clock, or the override.
#include "generation/Clock.h"

#include "engine/Log.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {
std::optional<LocalDate>& Override() {
    static std::optional<LocalDate> date;
    return date;
}
} // namespace

namespace Clock {
LocalDate Today() {
    if (Override()) return *Override();
    const std::time_t now = std::time(nullptr);
    if (std::optional<LocalDate> today = DateAt(now)) return *today;
    // Once a run: the schedule asks every frame.
    static bool told = false;
    const LocalDate fallback;
    if (!std::exchange(told, true))
        Log::Warning("The system clock (" + std::to_string(int64_t(now)) +
                     " s) gives no calendar date; the daily sets are those of " + fallback.ToString());
    return fallback;
}

std::optional<LocalDate> DateAt(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return std::nullopt;
    // tm_year counts from 1900, and the last years it holds overflow an int once that is added.
    const int64_t year = int64_t(local.tm_year) + 1900;
    if (year < 1 || year > 9999) return std::nullopt;
    const LocalDate date{int(year), local.tm_mon + 1, local.tm_mday};
    if (!date.IsValid()) return std::nullopt;
    return date;
}

void SetDateOverride(std::optional<LocalDate> date) {
    Override() = date;
}
std::optional<LocalDate> DateOverride() {
    return Override();
}
} // namespace Clock
