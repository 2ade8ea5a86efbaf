// A calendar date without time or zone, as the daily schedule sees it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LocalDate {
    int year = 1970, month = 1, day = 1;

    // "YYYY-MM-DD" of a real calendar date, or nothing.
    static std::optional<LocalDate> Parse(std::string_view text);
    bool IsValid() const;
    // "YYYY-MM-DD".
    std::string ToString() const;
    // Sunday 0 .. Saturday 6.
    int DayOfWeek() const;
    // Days since 1970-01-01 (negative before), for counting days across months and years.
    int64_t DayNumber() const;
    // The date that many days later (earlier when negative).
    LocalDate AddDays(int days) const;
    bool operator==(const LocalDate&) const = default;
};
