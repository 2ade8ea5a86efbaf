// One step of the end-of-set reward show, queued on the board view and played in turn.
#pragma once

class RewardAnimation {
public:
    virtual ~RewardAnimation() = default;
    virtual void Play() = 0;
    virtual bool IsComplete() const = 0;
};
