// Clue bookkeeping, awards, the unlock count of campaign sets and the repair of early progress.
#include "progress/TryteManager.h"

#include "engine/Log.h"
#include "progress/PlayerPrefsManager.h"

#include <algorithm>

namespace {
// Logs what is wrong with a clue string of that length whose unreadable characters are named (the first
// few of them) and counted, and returns it as the save data's note; "" when nothing is wrong.
std::string ReportDamage(size_t length, std::string named, int unreadable) {
    const size_t total = size_t(TryteManager::TOTAL_TRYTES);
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
        if (unreadable > TryteManager::NAMED_BAD_CLUES)
            named += " and " + std::to_string(unreadable - TryteManager::NAMED_BAD_CLUES) + " more";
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
    PlayerPrefsManager::Instance()->EventDataReplaced.Add(this, &TryteManager::RefreshTrytes);
}

void TryteManager::OnDestroy() {
    if (PlayerPrefsManager::Exists())
        PlayerPrefsManager::Instance()->EventDataReplaced.Remove(this, &TryteManager::RefreshTrytes);
    MonoSingleton<TryteManager>::OnDestroy();
}

void TryteManager::InitClueList() {
    _to_unlock_list.clear();
    _has_unlock_list.clear();
    _clue_list.assign(TOTAL_TRYTES, false);
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const std::string& clues = prefs->GetTryteList();
    // Position i is clue i whatever the string's length: a string cut short or grown by a few characters
    // still holds every clue it can show. Clues it cannot show are not held and can be earned again.
    std::string unreadable;
    int unreadableCount = 0;
    int held = 0;
    for (int i = 0; i < TOTAL_TRYTES; ++i) {
        const char c = size_t(i) < clues.size() ? clues[size_t(i)] : '0';
        if (c == '1') {
            _clue_list[size_t(i)] = true;
            _has_unlock_list.push_back(i);
            ++held;
            continue;
        }
        _to_unlock_list.push_back(i);
        if (c == '0') continue;
        // A few are named; a string full of them must not flood the log.
        if (unreadableCount++ < NAMED_BAD_CLUES)
            unreadable += std::string(unreadable.empty() ? "" : ", ") + "clue " + std::to_string(i) +
                          " is '" + Log::Escaped(std::string_view(&c, 1)) + "'";
    }
    const std::string damage = ReportDamage(clues.size(), unreadable, unreadableCount);
    // The repaired string replaces the damaged one at the next save: the file as it was goes aside first.
    if (!damage.empty()) prefs->KeepDamagedSave(damage);
    Shuffle(_to_unlock_list);
    _tryte_count = held;
    _unshown = 0;
    EventTryteCountUpdated.Invoke();
}

void TryteManager::SaveClueList() {
    std::string clues(TOTAL_TRYTES, '0');
    for (int i = 0; i < TOTAL_TRYTES; ++i)
        if (_clue_list[size_t(i)]) clues[size_t(i)] = '1';
    PlayerPrefsManager::Instance()->SetTryteList(clues);
}

void TryteManager::RefreshTrytes() {
    InitClueList();
    SaveClueList();
}

void TryteManager::Unlock(int count) {
    // In 64 bits: a huge reward from bad level data must clamp, not overflow.
    _tryte_count = int(std::clamp(int64_t(_tryte_count) + count, int64_t(0), int64_t(TOTAL_TRYTES)));
    for (int i = 0; i < count && !_to_unlock_list.empty(); ++i) {
        const int clue = _to_unlock_list.front();
        _to_unlock_list.erase(_to_unlock_list.begin());
        _has_unlock_list.push_back(clue);
        _clue_list[size_t(clue)] = true;
    }
    std::sort(_has_unlock_list.begin(), _has_unlock_list.end());
    SaveClueList();
}

void TryteManager::AddTryte(int count) {
    Unlock(count);
    if (playNote) playNote(1);
    EventTryteCountUpdated.Invoke();
}

void TryteManager::CreditReward(int count) {
    const int before = _tryte_count;
    Unlock(count);
    _unshown += _tryte_count - before;
}

void TryteManager::ShowCreditedTrytes() {
    if (_unshown == 0) return;
    _unshown = 0;
    EventTryteCountUpdated.Invoke();
}

void TryteManager::CreditMissingRewards() {
    const auto& campaign = PlayerPrefsManager::Campaign();
    if (!campaign) return;
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    int64_t earned = 0;
    for (int s = 0; s < campaign->Length(); ++s)
        if (const Stage* stage = campaign->Item(s); stage && prefs->IsStageComplete(s))
            earned += std::max(stage->reward_count, 0);
    earned = std::min(earned, int64_t(TOTAL_TRYTES));
    if (_tryte_count >= earned) return;
    const int missing = int(earned) - _tryte_count;
    Log::Warning("the completed sets earned " + std::to_string(earned) + " trytes but the save holds " +
                 std::to_string(_tryte_count) + "; adding the " + std::to_string(missing) + " missing");
    Unlock(missing);
    EventTryteCountUpdated.Invoke();
}

int TryteManager::NumStagesUnlocked() const {
    int open = 0;
    if (const auto& campaign = PlayerPrefsManager::Campaign())
        for (const auto& stage : campaign->_Stages)
            if (stage && stage->to_unlock <= _tryte_count) ++open;
    // Set 1 is always open, and the campaign has at most 26 sets to open.
    return std::clamp(open, 1, 26);
}

void TryteManager::DoProgressionSanityCheck() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const int levels = PlayerPrefsManager::LEVELS_PER_STAGE;
    const int stages = PlayerPrefsManager::StageCount();
    for (int s = 0; s < stages; ++s)
        if (prefs->CountLevelsCompleteInStage(s) >= levels) prefs->SetStageComplete(s);
    // Early saves completed the first sets without their rewards: hand them out once.
    struct Repair {
        int stage, at_most, reward;
    };
    if (_tryte_count <= 2)
        for (Repair r : {Repair{0, 0, 1}, Repair{1, 1, 1}, Repair{2, 3, 2}}) {
            if (r.stage >= stages || prefs->CountLevelsCompleteInStage(r.stage) < levels) continue;
            prefs->SetStageComplete(r.stage);
            if (_tryte_count <= r.at_most) AddTryte(r.reward);
        }
    // Sets just marked complete above owe their rewards too.
    CreditMissingRewards();
}

int TryteManager::GetToUnlockCode(int skip) const {
    if (skip < 0 || skip >= int(_to_unlock_list.size())) return -1;
    return _to_unlock_list[size_t(skip)];
}

int TryteManager::GetTryteClueID(int tryte_num) const {
    if (tryte_num < 0 || tryte_num >= int(_has_unlock_list.size())) {
        Log::Warning("Tryte clue id out of range");
        return 0;
    }
    return _has_unlock_list[size_t(tryte_num)];
}

void TryteManager::OnViewAnimComplete() {
    if (playNote) playNote(1);
    if (_unshown > 0) --_unshown;
    EventTryteCountUpdated.Invoke();
}

void TryteManager::Shuffle(std::vector<int>& list) {
    RandomGenerator random = Random::ClockSeeded();
    Shuffle(list, random);
}

void TryteManager::Shuffle(std::vector<int>& list, RandomGenerator& random) {
    int n = int(list.size());
    while (n > 1) {
        const int k = random.Range(0, n);
        --n;
        std::swap(list[size_t(k)], list[size_t(n)]);
    }
}
