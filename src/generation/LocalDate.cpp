// Parsing, printing and the weekday of calendar dates.
#include "generation/LocalDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {
// Negative or large fields would wrap in these conversions, so d should have passed the range
// tests of IsValid first.
std::chrono::year_month_day Ymd(const LocalDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                       std::chrono::day{unsigned(d.day)}};
}
// from_chars would accept a minus sign, so every character is checked beforehand.
bool Digits(std::string_view s, int& out) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}
} // namespace

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
    // The length is tested first, which keeps the two index reads within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalDate d;
    if (!Digits(text.substr(0, 4), d.year) || !Digits(text.substr(5, 2), d.month) ||
        !Digits(text.substr(8, 2), d.day))
        return std::nullopt;
    if (!d.IsValid()) return std::nullopt;
    return d;
}

bool LocalDate::IsValid() const {
    // The ranges come before Ymd so that no wrapped value reaches it; ok() then refuses days the
    // month lacks, such as 2023-02-29.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && Ymd(*this).ok();
}

std::string LocalDate::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

int LocalDate::DayOfWeek() const {
    return int(std::chrono::weekday{std::chrono::sys_days{Ymd(*this)}}.c_encoding());
}

int64_t LocalDate::DayNumber() const {
    return std::chrono::sys_days{Ymd(*this)}.time_since_epoch().count();
}

LocalDate LocalDate::AddDays(int days) const {
    // Adding on the day count carries over month ends and leap days: 2024-02-28 plus 2 is
    // 2024-03-01.
    const std::chrono::year_month_day d{std::chrono::sys_days{Ymd(*this)} + std::chrono::days{days}};
    return {int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))};
}
