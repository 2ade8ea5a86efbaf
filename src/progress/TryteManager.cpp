// Clue bookkeeping, awards, the unlock count of campaign sets and the repair of early progress.
#include "progress/TryteManager.h"

#include "engine/Log.h"
#include "progress/SaveData.h"

#include <algorithm>

namespace {
// Logs what is wrong with a clue string of that length whose unreadable characters are named (the first
// few of them) and counted, and returns it as the save data's note; "" when nothing is wrong.
std::string ReportDamage(size_t length, std::string named, int unreadable) {
    const size_t total = size_t(TryteManager::kTotalTrytes);
    std::string damage;
    // An empty string is a save that never held clues (a first run, a reset): nothing is wrong with it.
    if (length != 0 && length != total) {
        damage = "its tryte clue string has " + std::to_string(length) + " characters instead of " +
                 std::to_string(total);
        Log::Warning("tryte string error: " + std::to_string(length) + " characters instead of " +
                     std::to_string(total) + "; " +
                     (length < total ? "the clues past its end are not held"
                                     : std::to_string(length - total) + " past the last clue left out"));
    }
    if (unreadable > 0) {
        if (unreadable > TryteManager::kNamedBadClues)
            named += " and " + std::to_string(unreadable - TryteManager::kNamedBadClues) + " more";
        Log::Warning("tryte string error: " + named + ", neither 0 nor 1; read as not held");
        damage += std::string(damage.empty() ? "" : "; ") + std::to_string(unreadable) +
                  " of its tryte clues are neither 0 nor 1";
    }
    return damage;
}
} // namespace

void TryteManager::Init() {
    code.Load(TryteCode::AssetPath());
    InitClueList();
    SaveClueList();
    CreditMissingRewards();
    save_.eventDataReplaced.Add(this, &TryteManager::RefreshTrytes);
}

void TryteManager::OnDestroy() {
    save_.eventDataReplaced.Remove(this, &TryteManager::RefreshTrytes);
    Singleton<TryteManager>::OnDestroy();
}

void TryteManager::InitClueList() {
    toUnlockList_.clear();
    hasUnlockList_.clear();
    clueList_.assign(kTotalTrytes, false);
    const std::string& clues = save_.GetTryteList();
    // Position i is clue i whatever the string's length: a string cut short or grown by a few characters
    // still holds every clue it can show. Clues it cannot show are not held and can be earned again.
    std::string unreadable;
    int unreadableCount = 0;
    int held = 0;
    for (int i = 0; i < kTotalTrytes; ++i) {
        const char c = size_t(i) < clues.size() ? clues[size_t(i)] : '0';
        if (c == '1') {
            clueList_[size_t(i)] = true;
            hasUnlockList_.push_back(i);
            ++held;
            continue;
        }
        toUnlockList_.push_back(i);
        if (c == '0') continue;
        // A few are named; a string full of them must not flood the log.
        if (unreadableCount++ < kNamedBadClues)
            unreadable += std::string(unreadable.empty() ? "" : ", ") + "clue " + std::to_string(i) +
                          " is '" + Log::Escaped(std::string_view(&c, 1)) + "'";
    }
    const std::string damage = ReportDamage(clues.size(), unreadable, unreadableCount);
    // The repaired string replaces the damaged one at the next save: the file as it was goes aside first.
    if (!damage.empty()) save_.KeepDamagedSave(damage);
    Shuffle(toUnlockList_);
    tryteCount_ = held;
    unshown_ = 0;
    eventTryteCountUpdated.Invoke();
}

void TryteManager::SaveClueList() {
    std::string clues(kTotalTrytes, '0');
    for (int i = 0; i < kTotalTrytes; ++i)
        if (clueList_[size_t(i)]) clues[size_t(i)] = '1';
    save_.SetTryteList(clues);
}

void TryteManager::RefreshTrytes() {
    InitClueList();
    SaveClueList();
}

void TryteManager::Unlock(int count) {
    // In 64 bits: a huge reward from bad level data must clamp, not overflow.
    tryteCount_ = int(std::clamp(int64_t(tryteCount_) + count, int64_t(0), int64_t(kTotalTrytes)));
    for (int i = 0; i < count && !toUnlockList_.empty(); ++i) {
        const int clue = toUnlockList_.front();
        toUnlockList_.erase(toUnlockList_.begin());
        hasUnlockList_.push_back(clue);
        clueList_[size_t(clue)] = true;
    }
    std::sort(hasUnlockList_.begin(), hasUnlockList_.end());
    SaveClueList();
}

void TryteManager::AddTryte(int count) {
    Unlock(count);
    if (playNote) playNote(1);
    eventTryteCountUpdated.Invoke();
}

void TryteManager::CreditReward(int count) {
    const int before = tryteCount_;
    Unlock(count);
    unshown_ += tryteCount_ - before;
}

void TryteManager::ShowCreditedTrytes() {
    if (unshown_ == 0) return;
    unshown_ = 0;
    eventTryteCountUpdated.Invoke();
}

void TryteManager::CreditMissingRewards() {
    const auto& campaign = SaveData::Campaign();
    if (!campaign) return;
    int64_t earned = 0;
    for (int s = 0; s < campaign->Length(); ++s)
        if (const Stage* stage = campaign->Item(s); stage && save_.IsStageComplete(s))
            earned += std::max(stage->rewardCount, 0);
    earned = std::min(earned, int64_t(kTotalTrytes));
    if (tryteCount_ >= earned) return;
    const int missing = int(earned) - tryteCount_;
    Log::Warning("the completed sets earned " + std::to_string(earned) + " trytes but the save holds " +
                 std::to_string(tryteCount_) + "; adding the " + std::to_string(missing) + " missing");
    Unlock(missing);
    eventTryteCountUpdated.Invoke();
}

int TryteManager::NumStagesUnlocked() const {
    int open = 0;
    if (const auto& campaign = SaveData::Campaign())
        for (const auto& stage : campaign->stages)
            if (stage && stage->toUnlock <= tryteCount_) ++open;
    // Set 1 is always open, and the campaign has at most 26 sets to open.
    return std::clamp(open, 1, 26);
}

void TryteManager::DoProgressionSanityCheck() {
    const int levels = SaveData::kLevelsPerStage;
    const int stages = SaveData::StageCount();
    for (int s = 0; s < stages; ++s)
        if (save_.CountLevelsCompleteInStage(s) >= levels) save_.SetStageComplete(s);
    // Early saves completed the first sets without their rewards: hand them out once.
    struct Repair {
        int stage, atMost, reward;
    };
    if (tryteCount_ <= 2)
        for (Repair r : {Repair{0, 0, 1}, Repair{1, 1, 1}, Repair{2, 3, 2}}) {
            if (r.stage >= stages || save_.CountLevelsCompleteInStage(r.stage) < levels) continue;
            save_.SetStageComplete(r.stage);
            if (tryteCount_ <= r.atMost) AddTryte(r.reward);
        }
    // Sets just marked complete above owe their rewards too.
    CreditMissingRewards();
}

int TryteManager::GetToUnlockCode(int skip) const {
    if (skip < 0 || skip >= int(toUnlockList_.size())) return -1;
    return toUnlockList_[size_t(skip)];
}

int TryteManager::GetTryteClueID(int tryteNum) const {
    if (tryteNum < 0 || tryteNum >= int(hasUnlockList_.size())) {
        Log::Warning("Tryte clue id out of range");
        return 0;
    }
    return hasUnlockList_[size_t(tryteNum)];
}

void TryteManager::OnViewAnimComplete() {
    if (playNote) playNote(1);
    if (unshown_ > 0) --unshown_;
    eventTryteCountUpdated.Invoke();
}

void TryteManager::Shuffle(std::vector<int>& list) {
    RandomGenerator random = Random::ClockSeeded();
    Shuffle(list, random);
}

// Fisher-Yates: each pass swaps a random slot with the last unsettled one, then shrinks the range.
// Three items draw k from 0 to 2, then 0 to 1; the upper bound must be exclusive, or k could index
// past the end.
void TryteManager::Shuffle(std::vector<int>& list, RandomGenerator& random) {
    int n = int(list.size());
    while (n > 1) {
        const int k = random.Range(0, n);
        --n;
        std::swap(list[size_t(k)], list[size_t(n)]);
    }
}
