// The boards the game itself can show outside the campaign: the daily sets of a run of days in both
// screen orientations and the levels of the three random-level buttons, named so they can be found again.
#pragma once
#include "board/BoardData.h"
#include "generation/LocalDate.h"

#include <functional>
#include <string>

namespace BoardSurvey {
using Visit = std::function<void(const std::string& name, const BoardLayout& level)>;

// Every level of the daily sets of `days` days from `first`, portrait then landscape for each day, named
// "daily 2027-03-20 landscape DC:21".
void ForEachDailyBoard(const LocalDate& first, int days, const Visit& visit);

// `count` random-button levels: button i % 3, landscape for odd i / 3, the seed each button's run would
// reach after i / 6 + 1 levels, and no limit on the number of nodes (the limit the buttons inherit from the
// daily themes is never looser). Named "random button 1 portrait seed 57".
void ForEachRandomButtonBoard(int count, const Visit& visit);

// The board of one name given by the two functions above; false when the name is not one of theirs.
bool FindBoard(const std::string& name, BoardLayout& out);
} // namespace BoardSurvey
