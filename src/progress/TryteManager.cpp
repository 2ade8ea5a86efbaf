// Clue bookkeeping, awards, the unlock count of campaign sets and the repair of early progress.
#include "progress/TryteManager.h"

#include "engine/Log.h"
#include "progress/PlayerPrefsManager.h"

#include <algorithm>

void TryteManager::Init() {
    code.Load(TryteCode::AssetPath());
    InitClueList();
    SaveClueList();
}

void TryteManager::InitClueList() {
    _to_unlock_list.clear();
    _has_unlock_list.clear();
    _clue_list.assign(TOTAL_TRYTES, false);
    std::string clues = PlayerPrefsManager::Instance()->GetTryteList();
    if (clues.size() != size_t(TOTAL_TRYTES)) clues.assign(TOTAL_TRYTES, '0');
    int held = 0;
    for (int i = 0; i < TOTAL_TRYTES; ++i) {
        const char c = clues[size_t(i)];
        if (c == '0') {
            _to_unlock_list.push_back(i);
        } else if (c == '1') {
            _clue_list[size_t(i)] = true;
            _has_unlock_list.push_back(i);
            ++held;
        } else {
            Log::Warning(std::string("tryte string error: ") + c);
        }
    }
    Shuffle(_to_unlock_list);
    _tryte_count = held;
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

void TryteManager::AddTryte(int count) {
    // In 64 bits: a huge reward from bad level data must clamp, not overflow.
    _tryte_count = int(std::clamp(int64_t(_tryte_count) + count, int64_t(0), int64_t(TOTAL_TRYTES)));
    if (play_note) play_note(1);
    for (int i = 0; i < count && !_to_unlock_list.empty(); ++i) {
        const int clue = _to_unlock_list.front();
        _to_unlock_list.erase(_to_unlock_list.begin());
        _has_unlock_list.push_back(clue);
        _clue_list[size_t(clue)] = true;
    }
    std::sort(_has_unlock_list.begin(), _has_unlock_list.end());
    SaveClueList();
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
    if (_tryte_count > 2) return;
    // Early saves completed the first sets without their rewards: hand them out once.
    struct Repair {
        int stage, at_most, reward;
    };
    for (Repair r : {Repair{0, 0, 1}, Repair{1, 1, 1}, Repair{2, 3, 2}}) {
        if (r.stage >= stages || prefs->CountLevelsCompleteInStage(r.stage) < levels) continue;
        prefs->SetStageComplete(r.stage);
        if (_tryte_count <= r.at_most) AddTryte(r.reward);
    }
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
    AddTryte(1);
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
