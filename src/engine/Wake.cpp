// The frame's wake-up requests.
#include "engine/Wake.h"

#include "engine/Time.h"

#include <algorithm>
#include <limits>

namespace Wake {
namespace {
// Keeps one number, the smallest delay asked for since TakeSoonest last ran, so requests may come
// in any order and a later one cannot postpone an earlier one.
constexpr double kNever = std::numeric_limits<double>::infinity();
double gSoonest = kNever;
} // namespace

void NextFrame() {
    gSoonest = 0;
}

void AfterSeconds(double gameSeconds) {
    // Stopped game time never reaches the moment asked for, and the division below needs a scale
    // above 0. At scale 0.5, 2 game seconds become 4 real ones.
    if (Time::TimeScale() <= 0) return;
    AfterRealSeconds(gameSeconds / double(Time::TimeScale()));
}

void AfterRealSeconds(double realSeconds) {
    gSoonest = std::min(gSoonest, std::max(0.0, realSeconds));
}

double TakeSoonest() {
    const double soonest = gSoonest;
    gSoonest = kNever;
    return soonest;
}
} // namespace Wake
