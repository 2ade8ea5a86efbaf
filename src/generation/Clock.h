// Today's local date for the daily schedule, with an override for tools, tests and `--date`.
#pragma once
#include "generation/LocalDate.h"

#include <optional>

namespace Clock {
// The overridden date when one is set, else the system's local date.
LocalDate Today();
void SetDateOverride(std::optional<LocalDate> date);
std::optional<LocalDate> DateOverride();
} // namespace Clock
