// The boards the game itself can show outside the campaign: the daily sets of a run of days in both
// screen orientations and the runs of the three random-level buttons, named so they can be found again.
#pragma once
#include "board/BoardData.h"
#include "generation/LocalDate.h"

#include <functional>
#include <string>

namespace BoardSurvey {
using Visit = std::function<void(const std::string& name, const BoardLayout& level)>;
using VisitDay = std::function<void(const LocalDate& date, bool landscape, const GameProgression& sets)>;

// The daily sets of `days` days from `first`, portrait then landscape for each day.
void ForEachDailyDay(const LocalDate& first, int days, const VisitDay& visit);

// Every level of those sets, named "daily 2027-03-20 landscape DC:21".
void ForEachDailyBoard(const LocalDate& first, int days, const Visit& visit);

// `count` levels of one button's random run, as level play makes them one after another from a generator
// whose seed starts at 0, with no limit on the number of nodes (the limit the buttons inherit from the daily
// themes is never looser). Named after the seed each level came from: "random button 1 portrait seed 57".
void ForEachRandomRunBoard(int button, bool landscape, int count, const Visit& visit);

// Runs of every button, `perButton` levels each: half of them portrait (the odd one too), half landscape.
void ForEachRandomButtonBoard(int perButton, const Visit& visit);

// The board of one name given by the functions above; false when the name is not one of theirs.
bool FindBoard(const std::string& name, BoardLayout& out);
} // namespace BoardSurvey
