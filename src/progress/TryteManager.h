// The trytes: the owned count, which of the 999 clues are held, the shuffled queue of the rest, and unlocks.
#pragma once
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "progress/TryteCode.h"

#include <functional>
#include <string>
#include <vector>

class SaveData;

// The clues live in the save data it is given, which outlives it.
class TryteManager : public Singleton<TryteManager> {
public:
    static constexpr int kTotalTrytes = 999;
    static constexpr int kTotalTextTrytes = 984;
    static constexpr int kTotalBonusTrytes = 15;
    static constexpr int kUnlockDaily = 2;
    static constexpr int kUnlockPalette = 5;
    static constexpr int kUnlockTryteView = 200;
    // Damaged characters of the clue string named in its warning; the rest are only counted.
    static constexpr int kNamedBadClues = 5;

    // Plays a note of the scale (the music controller's PlayNote); every award plays note 1. Nothing
    // plays while it is empty.
    static inline std::function<void(int)> playNote;

    // Raised whenever the count has been recomputed or changed.
    VoidDelegate eventTryteCountUpdated;
    // The hidden-text asset, loaded at start; the game logic does not read it.
    TryteCode code;

    explicit TryteManager(SaveData& save) : save_(save) {}

    // Loads the clues and follows the save data's replacements (EventDataReplaced).
    void Init() override;
    void OnDestroy() override;
    // Reads the saved clue string. A damaged one keeps every clue it still shows; the save file is copied
    // aside before the repaired string replaces it.
    void InitClueList();
    void SaveClueList();
    void RefreshTrytes();
    void AddTryte(int count);
    // A completed set's reward, owned from the moment the set is recorded so that both go into the same
    // save; the reward animation then only shows the trytes arriving (OnViewAnimComplete).
    void CreditReward(int count);
    // The count the player sees: trytes credited but not yet shown arriving are left out, so the labels
    // and the reward's thresholds see the count before the reward until each tryte reaches the panel.
    int GetTryteCount() const { return tryteCount_ - unshown_; }
    // Trytes owned, shown or not.
    int OwnedTryteCount() const { return tryteCount_; }
    // The reward animation is over or was cut short: every credited tryte shows.
    void ShowCreditedTrytes();
    // Gives a save whose completed campaign sets hold more trytes than it owns the missing ones (an
    // earlier version added a set's trytes only as its animation played, so quitting then lost them).
    void CreditMissingRewards();
    int NumStagesUnlocked() const;
    void DoProgressionSanityCheck();
    int GetToUnlockCode(int skip) const;
    int GetTryteClueID(int tryteNum) const;
    // The reward animation's per-tryte completion (its EventOnTryteTweenFinished) calls this: one credited
    // tryte shows, and note 1 plays.
    void OnViewAnimComplete();

    static void Shuffle(std::vector<int>& list);
    static void Shuffle(std::vector<int>& list, RandomGenerator& random);

    bool IsClueHeld(int clue) const { return clue >= 0 && clue < kTotalTrytes && clueList_[size_t(clue)]; }
    const std::vector<int>& HeldClues() const { return hasUnlockList_; }
    const std::vector<int>& CluesToUnlock() const { return toUnlockList_; }

private:
    SaveData& save_;
    // Steps of an award: the count, the clues, the saved clue string.
    void Unlock(int count);

    int tryteCount_ = 0;
    int unshown_ = 0;
    std::vector<bool> clueList_ = std::vector<bool>(kTotalTrytes, false);
    std::vector<int> toUnlockList_;
    std::vector<int> hasUnlockList_;
};
