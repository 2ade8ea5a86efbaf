// The local date from the system clock, or the override.
#include "generation/Clock.h"

#include <ctime>

namespace {
std::optional<LocalDate>& Override() {
    static std::optional<LocalDate> date;
    return date;
}
} // namespace

namespace Clock {
LocalDate Today() {
    if (Override()) return *Override();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetDateOverride(std::optional<LocalDate> date) {
    Override() = date;
}
std::optional<LocalDate> DateOverride() {
    return Override();
}
} // namespace Clock
