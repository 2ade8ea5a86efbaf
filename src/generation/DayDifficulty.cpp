// The scale of the day words.
#include "generation/DayDifficulty.h"

namespace DayDifficulty {
const char* ForEffort(double medianEffort, double campaignLastMedian) {
    if (medianEffort >= campaignLastMedian) return kBeyondCampaign;
    if (medianEffort < 1) return kVeryEasy;
    if (medianEffort < 2) return kEasy;
    if (medianEffort < 10) return kMedium;
    return kHard;
}
} // namespace DayDifficulty
