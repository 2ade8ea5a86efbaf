// Today's local date for the daily schedule, with an override for tools, tests and `--date`.
#pragma once
#include "generation/LocalDate.h"

#include <ctime>
#include <optional>

namespace Clock {
// The overridden date when one is set, else the system's local date; when the system gives none a date
// can hold (see DateAt), 1970-01-01, with one warning in the log.
LocalDate Today();
// The local date at a moment of the system clock; nothing when the system cannot convert it or its year
// is outside what a date holds (LocalDate::IsValid).
std::optional<LocalDate> DateAt(std::time_t when);
void SetDateOverride(std::optional<LocalDate> date);
std::optional<LocalDate> DateOverride();
} // namespace Clock
