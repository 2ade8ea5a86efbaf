// The store-review step of the end-of-set reward: decides whether a review prompt would be due; shows
// nothing.
#pragma once
#include "render/RewardAnimation.h"

// Due only on an iPhone that has never shown the prompt: after a daily set, or after a campaign set once
// at least three campaign sets are complete; never after a generated run. There is no store to ask
// here, so playing it only takes one frame and the preference is never written.
class RewardReview : public RewardAnimation {
public:
    static constexpr const char* kKeyReviewPopup = "has_shown_review_popup";

    bool ShouldPlay() override;
    void Play() override;
    bool IsComplete() const override { return isComplete_; }

private:
    Routine Finish();
    bool isComplete_ = false;
};
