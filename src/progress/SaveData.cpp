// Loading, converting, delayed and safe saving, and the queries and changes of the save data.
#include "progress/SaveData.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/Wake.h"

#include <algorithm>
#include <ctime>

namespace {
// Function-local statics hold the state shared across managers: each is built on first use, so
// SetCampaign can store a campaign before a manager exists.
std::shared_ptr<GameProgression>& CampaignSlot() {
    static std::shared_ptr<GameProgression> campaign;
    return campaign;
}
// The save data sized by the slot, so a campaign set later grows its arrays.
SaveData*& SizedSave() {
    // Non-owning pointer: Init registers the manager here and OnDestroy clears it. It is null
    // outside that span, and SetCampaign then just stores the campaign.
    static SaveData* save = nullptr;
    return save;
}

// Empty means the folder could be read. Init looks at this text once to choose between Load and
// playing on defaults, so a reason set after Init does not change that run.
std::string& FolderUnreadableSlot() {
    static std::string why;
    return why;
}

// Complete levels among a stage's level list (at most one set's worth); a full set when no list is known.
int CountComplete(const Stage* stage, const std::function<bool(int)>& complete) {
    // A stage listing 10 levels is counted over 10, one listing 30 over 25, because the flag
    // arrays are addressed by kLevelsPerStage columns.
    const int levels =
        stage ? std::min(stage->LevelCount(), SaveData::kLevelsPerStage) : SaveData::kLevelsPerStage;
    int count = 0;
    for (int l = 0; l < levels; ++l)
        if (complete(l)) ++count;
    return count;
}
} // namespace

SaveData::Hooks& SaveData::GetHooks() {
    static Hooks w;
    return w;
}

// The slot is replaced before the arrays grow, because GrowToCampaign takes its size from
// StageCount, which reads the slot. A null campaign brings StageCount back to kDefaultStageCount,
// and the arrays keep the size they had.
void SaveData::SetCampaign(std::shared_ptr<GameProgression> campaign) {
    CampaignSlot() = std::move(campaign);
    if (SaveData* save = SizedSave()) save->GrowToCampaign();
}

void SaveData::SetFolderUnreadable(std::string why) {
    FolderUnreadableSlot() = std::move(why);
}

const std::shared_ptr<GameProgression>& SaveData::Campaign() {
    return CampaignSlot();
}

int SaveData::StageCount() {
    const auto& campaign = CampaignSlot();
    return campaign ? campaign->Length() : kDefaultStageCount;
}

// Day strings are compared for equality alone, so a clock set backwards counts as a new day just
// like one moving forwards. The fallback gives 5 March 2024 as "05032024", eight characters that
// fit the buffer with their terminator. A today hook must keep its format stable, or Load would
// see a different day and clear the daily progress.
std::string SaveData::Today() {
    if (GetHooks().today) return GetHooks().today();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d%m%Y", &local);
    return text;
}

// ---- Lifecycle ----

void SaveData::Init() {
    // The order matters: the path decides which branch below runs, and the defaults must be in
    // place before Load, which overwrites just the values it finds in the file. What a damaged
    // file lacks therefore keeps its default.
    saveFile = Storage::PathOf(kSaveFileName);
    SizedSave() = this;
    InitDefaultData();
    if (saveFile.empty())
        PlayWithoutFolder();
    else if (!FolderUnreadableSlot().empty())
        PlayWithUnreadableFolder(FolderUnreadableSlot());
    else
        Load();
    // The audio-loaded event reaches OnLoadedAudio through the wiring; audio already loaded is applied now.
    OnLoadedAudio();
}

// Two independent timers run here, one for the save file and one for the preferences file. Each
// asks for a wake-up after its remaining time, so a write still happens when no other frame is
// due. With frames of 0.4 s a change is written on the third one: 0.4 and 0.8 ask to wake after
// 0.6 and 0.2 s, and 1.2 reaches kSaveDelay.
void SaveData::Update() {
    if (isDirty_) {
        // Real time: a slowed or stopped game clock must not hold back the write.
        timeDirty_ += Time::UnscaledSinceLastFrame();
        if (timeDirty_ >= kSaveDelay)
            Save();
        else
            Wake::AfterRealSeconds(kSaveDelay - timeDirty_);
    } else {
        timeDirty_ = 0;
    }
    if (Prefs::WriteFault() == Storage::WriteFault::None) {
        // Zeroed while writes succeed, so a new fault waits a full kSaveDelay before its first
        // retry.
        prefsRetry_ = 0;
    } else if ((prefsRetry_ += Time::UnscaledSinceLastFrame()) >= kSaveDelay) {
        prefsRetry_ = 0;
        Prefs::RetryFailedWrite();
    } else {
        Wake::AfterRealSeconds(kSaveDelay - prefsRetry_);
    }
}

// ResetAll raises the flag from its routine and the refresh runs here. The flag is cleared first,
// so one reset gives one refresh.
void SaveData::LateUpdate() {
    if (!updateGame_) return;
    updateGame_ = false;
    UpdateGameBasedOnNewData();
}

bool SaveData::WritePending() {
    // The checks run left to right: without unsaved changes or without a path, Save is not called
    // at all. The quit, pause and destroy handlers can therefore all call this in a row, and a
    // later call does nothing once an earlier one has written the data.
    return isDirty_ && !saveFile.empty() && Save();
}

void SaveData::OnApplicationQuit() {
    WritePending();
    Singleton::OnApplicationQuit();
}

void SaveData::OnApplicationPause(bool paused) {
    if (paused) WritePending();
}

void SaveData::OnDestroy() {
    // The write comes before the base class teardown, while this manager is still whole. The
    // pointer is cleared just when it still names this manager, so destroying an old one does not
    // unregister a newer one.
    WritePending();
    if (SizedSave() == this) SizedSave() = nullptr;
    Singleton::OnDestroy();
}

// ---- Persistence ----

void SaveData::SetTrouble(SaveTrouble trouble, Storage::WriteFault fault) {
    trouble_ = trouble;
    // Callers that pass no fault store None, so a new trouble never carries the reason of an
    // earlier one.
    fault_ = fault;
}

void SaveData::PlayWithoutFolder() {
    Log::Error("there is no folder for the game's data: playing on defaults, and nothing is saved during "
               "this run");
    // Save checks saveBlocked_ before it builds a writer, so nothing reaches the disk.
    // blockLogged_ is set because the message above has already reported it, and Save would
    // otherwise log a second one.
    saveBlocked_ = true;
    blockLogged_ = true;
    SetTrouble(SaveTrouble::NoFolder);
    SetDate();
}

void SaveData::PlayWithUnreadableFolder(const std::string& why) {
    Log::Error(
        "the game's data could not be read (" + why +
        "); it is left untouched and read again at the next start; playing on defaults, and nothing is "
        "saved during this run");
    saveBlocked_ = true;
    blockLogged_ = true;
    SetTrouble(SaveTrouble::Unreadable);
    SetDate();
}

// Fields are assigned directly, without MarkDirty: defaults alone do not schedule a write, and a
// caller that wants them on disk marks them itself, as ResetAll does. The audio volume is not
// touched here either.
void SaveData::InitDefaultData() {
    levelComplete_ = Array2D<bool>(StageCount(), kLevelsPerStage);
    stageComplete_.assign(size_t(StageCount()), false);
    dailyLevelComplete_ = Array2D<bool>(kDailyStages, kLevelsPerStage);
    dailyStageComplete_.assign(kDailyStages, false);
    dailyDate_ = "";
    clueUnlocked_ = "";
    isMuted_ = false;
    palette_ = 0;
    firstBoot_ = true;
    firstDaily_ = true;
    dailySetsComplete_ = 0;
}

// Sizes go up and never down. A file with 20 stages under a campaign of 26 grows to 26, while one
// with 30 keeps its 30, so progress beyond a shorter campaign survives the next save. Taking the
// maximum over both arrays also evens them out when a damaged file gave them different lengths: 26
// rows and 30 stage flags both become 30.
void SaveData::GrowToCampaign() {
    const int stages = std::max({StageCount(), levelComplete_.rows, int(stageComplete_.size())});
    if (levelComplete_.rows < stages || levelComplete_.cols < kLevelsPerStage)
        levelComplete_.Resize(stages, std::max(levelComplete_.cols, kLevelsPerStage));
    stageComplete_.resize(size_t(stages), false);
    const int daily = std::max({kDailyStages, dailyLevelComplete_.rows, int(dailyStageComplete_.size())});
    if (dailyLevelComplete_.rows < daily || dailyLevelComplete_.cols < kLevelsPerStage)
        dailyLevelComplete_.Resize(daily, std::max(dailyLevelComplete_.cols, kLevelsPerStage));
    dailyStageComplete_.resize(size_t(daily), false);
}

void SaveData::Load() {
    Log::Info("Loading save data");
    std::string why;
    const Storage::FileState state = Storage::StateOf(saveFile, &why);
    const bool exists = state == Storage::FileState::Regular;
    Log::Info("save file: " + saveFile);
    Log::Info(std::string("save file exists: ") + (exists ? "True" : "False"));
    if (state == Storage::FileState::Missing) {
        // First start without a save file: the old preference keys become the data, and the file
        // written here is read back below. If that write fails there is no file to read, so the
        // converted values stay in memory and Save leaves them pending.
        ConvertPlayPrefsToActiveData();
        Save();
    } else {
        // Also set when something is at the path but is not a regular file or cannot be examined,
        // since it is not known to be missing.
        hadExistingLocalSave_ = true;
    }
    Log::Info("loading now ... file: " + saveFile);
    std::string unreadable = exists || state == Storage::FileState::Missing
                                 ? std::string()
                                 : "could not read " + saveFile + ": " + why;
    std::string damage;
    if (unreadable.empty()) {
        TaggedFileReader reader(saveFile);
        if (reader.Unreadable()) {
            unreadable = reader.Error();
        } else if (reader.Exists()) {
            reader.Read(kKeyLevelComplete, levelComplete_);
            reader.Read(kKeyStageComplete, stageComplete_);
            reader.Read(kKeyDailyLevelComplete, dailyLevelComplete_);
            reader.Read(kKeyDailyStageComplete, dailyStageComplete_);
            reader.Read(kKeyDailyDate, dailyDate_);
            reader.Read(kKeyClueUnlocked, clueUnlocked_);
            reader.Read(kKeyIsMuted, isMuted_);
            reader.Read(kKeyPalette, palette_);
            reader.Read(kKeyFirstBoot, firstBoot_);
            reader.Read(kKeyFirstDaily, firstDaily_);
            reader.Read(kKeyDailySetsComplete, dailySetsComplete_);
            // The gravest finding wins: structural damage, then unreadable values, then odd bytes.
            // Missing records are added after it, so the log can name both.
            damage = reader.Damaged()           ? reader.Error()
                     : reader.HadReadErrors()   ? "some of its values could not be read"
                     : reader.HadReadWarnings() ? "some of its values held odd bytes"
                                                : "";
            // Every save writes all the records, so a file without one of them was cut short or damaged.
            std::string missing;
            int count = 0;
            for (const char* tag : kTags)
                if (!reader.TagExists(tag)) {
                    // The count is tested before it is raised, so the first tag gets no comma: two
                    // missing tags give "a", "b" and a count of 2.
                    missing += std::string(count++ ? ", " : "") + "\"" + tag + "\"";
                }
            if (count > 0)
                damage += std::string(damage.empty() ? "" : "; ") + "it lacks " + std::to_string(count) +
                          " of its " + std::to_string(std::size(kTags)) + " records (" + missing + ")";
        }
    }
    // A save from a shorter campaign (or a damaged one) must fit the arrays every query indexes.
    GrowToCampaign();
    if (!unreadable.empty()) {
        // Not damage: the content is unknown, so the file stays exactly as it is and is read again at the
        // next start. Nothing is written this run, so nothing can replace it.
        saveBlocked_ = true;
        SetTrouble(SaveTrouble::Unreadable);
        Log::Error("save file " + saveFile + ": " + unreadable +
                   "; it is left untouched and read again at the next start; playing on defaults, and "
                   "nothing is saved during this run");
    } else if (!damage.empty()) {
        Log::Error("save file " + saveFile + " is damaged" + (damage.starts_with("at offset") ? " " : ": ") +
                   damage + "; keeping what was read, defaults for the rest");
        // The copy aside must succeed before the file is rewritten, because the rewrite replaces
        // whatever could not be read. The arrays have already been grown, so the repaired file
        // holds full-sized records.
        if (KeepAsideOrStopSaving()) Save();
    }
    // A new day clears the daily flags but leaves the total of completed sets. When reading was
    // not possible the date is still the empty default, so this branch also gives such a run
    // today's date.
    if (dailyDate_ != Today()) {
        SetDate();
        ResetDailyProgress();
    }
}

// Skipped saves clear isDirty_, otherwise Update would call this again on each frame. A failed
// write does the opposite and stays dirty, so the two kinds of false differ in whether a retry
// follows.
bool SaveData::Save() {
    if (debugDisableSave) {
        Log::Info("save disabled");
        isDirty_ = false;
        return false;
    }
    if (saveBlocked_) {
        if (!blockLogged_)
            Log::Error("save skipped: the save file " + saveFile +
                       " is kept as it was; progress of this run is not saved");
        blockLogged_ = true;
        isDirty_ = false;
        return false;
    }
    TaggedFileWriter writer(saveFile);
    // These writes, the reads in Load and kTags must change together. A tag listed in kTags but
    // not written here would make Load treat each good file as damaged, and a record left out of
    // kTags would go missing unnoticed.
    writer.Write(kKeyLevelComplete, levelComplete_);
    writer.Write(kKeyStageComplete, stageComplete_);
    writer.Write(kKeyDailyLevelComplete, dailyLevelComplete_);
    writer.Write(kKeyDailyStageComplete, dailyStageComplete_);
    writer.Write(kKeyDailyDate, dailyDate_);
    writer.Write(kKeyClueUnlocked, clueUnlocked_);
    writer.Write(kKeyIsMuted, isMuted_);
    writer.Write(kKeyPalette, palette_);
    writer.Write(kKeyFirstBoot, firstBoot_);
    writer.Write(kKeyFirstDaily, firstDaily_);
    writer.Write(kKeyDailySetsComplete, dailySetsComplete_);
    Storage::WriteError error;
    if (!writer.Commit(&error)) {
        // Stays pending: the next attempt comes one save delay later, and quitting tries once more. Only
        // the first failure is logged, so a full disk does not fill the log; the player is told on screen.
        if (trouble_ != SaveTrouble::WriteFailing)
            Log::Error("save data not written: " + error.what +
                       "; the previous file is left as it was; trying again every second");
        SetTrouble(SaveTrouble::WriteFailing, error.fault);
        // Set again because Load can call Save with no change pending. Restarting the timer spaces
        // the retries one kSaveDelay apart instead of one per frame.
        isDirty_ = true;
        timeDirty_ = 0;
        return false;
    }
    if (trouble_ == SaveTrouble::WriteFailing) Log::Info("save data written again");
    SetTrouble(SaveTrouble::None);
    isDirty_ = false;
    ++saveCount_;
    return true;
}

void SaveData::ReadLegacyGrid(const char* prefix, Array2D<bool>& levels, std::vector<bool>& stages) {
    // Keys are the prefix, stage and level, counted from zero: stage 3, level 7 of the campaign is
    // "tavo_levelcomplete_3_7". A missing key reads as incomplete. The stage flag is not read but
    // derived, so 24 complete levels out of 25 leave it false.
    for (int s = 0; s < levels.rows; ++s) {
        bool all = true;
        for (int l = 0; l < kLevelsPerStage; ++l) {
            const std::string key = prefix + std::to_string(s) + "_" + std::to_string(l);
            const bool complete = Prefs::GetInt(key, 0) != 0;
            levels.Set(s, l, complete);
            all = all && complete;
        }
        stages[size_t(s)] = all;
    }
}

void SaveData::ConvertPlayPrefsToActiveData() {
    Log::Info("converting player pref data to save data ...");
    levelComplete_ = Array2D<bool>(StageCount(), kLevelsPerStage);
    stageComplete_.assign(size_t(StageCount()), false);
    ReadLegacyGrid(kKeyLevelComplete, levelComplete_, stageComplete_);
    isMuted_ = Prefs::GetInt(kKeyIsMuted, 0) != 0;
    dailyLevelComplete_ = Array2D<bool>(kDailyStages, kLevelsPerStage);
    dailyStageComplete_.assign(kDailyStages, false);
    ReadLegacyGrid(kKeyDailyLevelComplete, dailyLevelComplete_, dailyStageComplete_);
    // Without a stored date today's is taken, so Load sees no change of day and keeps the daily
    // progress just converted.
    dailyDate_ = Prefs::GetString(kKeyDailyDate, Today());
    clueUnlocked_ = Prefs::GetString(kKeyClueUnlocked, "");
    palette_ = Prefs::GetInt(kKeyPalette, 0);
    // The stored sense is inverted: a missing or zero key means the first boot is still to come,
    // and a nonzero one means it has passed. firstDaily_ works the same way.
    firstBoot_ = Prefs::GetInt(kKeyFirstBoot, 0) == 0;
    firstDaily_ = Prefs::GetInt(kKeyFirstDaily, 0) == 0;
    dailySetsComplete_ = Prefs::GetInt(kKeyDailySetsComplete, 0);
    MarkDirty();
}

void SaveData::UpdateGameBasedOnNewData() {
    if (GetHooks().rebuildMenuIfCurrent) GetHooks().rebuildMenuIfCurrent();
    eventDataReplaced.Invoke();
    if (GetHooks().applyPalette) GetHooks().applyPalette(palette_);
    // The flag does not change here. The call is made for its side effect, because InitDefaultData
    // sets isMuted_ without passing the volume on to the audio.
    SetMuted(isMuted_);
    isDirty_ = false;
}

void SaveData::KeepDamagedSave(const std::string& what) {
    Log::Error("save file " + saveFile + " is damaged: " + what + "; keeping what could be read");
    // One copy per run is enough, and a later one would hold a file this run may already have
    // rewritten. When saving is blocked the file will not be replaced, so it needs no copy.
    if (keptAside_ || saveBlocked_ || !Storage::FileExists(saveFile)) return;
    KeepAsideOrStopSaving();
}

bool SaveData::KeepAsideOrStopSaving() {
    Storage::WriteFault fault = Storage::WriteFault::None;
    if (Storage::KeepAside(saveFile, &fault).empty()) {
        // Writing now would lose what could not be read of it.
        saveBlocked_ = true;
        SetTrouble(SaveTrouble::DamagedUnkept, fault);
        return false;
    }
    keptAside_ = true;
    return true;
}

// Runs as a routine over several frames, and IsResetting stays true until the defaults have gone
// through Save. The block on saving is lifted because the file it protected has been deleted. The
// visible refresh follows through updateGame_ in LateUpdate.
Routine SaveData::ResetAll() {
    Log::Info("deleting all data");
    resetting_ = true;
    TaggedFile::Delete(saveFile);
    // Without a data folder there is still nowhere to write.
    if (trouble_ != SaveTrouble::NoFolder) {
        saveBlocked_ = false;
        blockLogged_ = false;
        SetTrouble(SaveTrouble::None);
    }
    DeleteAllPlayerPrefSettings();
    InitDefaultData();
    // Pending from here: a quit before the rewrite below still leaves a file of defaults, where a missing
    // file would convert the old preference keys back into progress at the next start.
    MarkDirty();
    // The delayed write waits for the rewrite below, whatever was pending before.
    timeDirty_ = 0;
    for (int i = 0; i < 4; ++i) co_await Wait::EndOfFrame();
    Save();
    updateGame_ = true;
    resetting_ = false;
}

void SaveData::StartResetAll() {
    StartRoutine(ResetAll());
}

// Does nothing until both hooks are set and the audio has loaded. A mute chosen earlier is not
// lost, since OnLoadedAudio applies the stored flag later.
void SaveData::ApplyVolume(bool muted) const {
    const Hooks& w = GetHooks();
    if (w.hasLoadedAudio && w.hasLoadedAudio() && w.setGlobalVolume) w.setGlobalVolume(muted ? 0.0f : 1.0f);
}

void SaveData::OnLoadedAudio() {
    ApplyVolume(isMuted_);
}

// ---- Queries and changes ----

bool SaveData::CampaignIndex(int stage, int level, const char* what) const {
    // Both arrays are checked because callers index either one after this test. A bad index is
    // logged under the caller's name, then queries answer false and setters change nothing.
    if (levelComplete_.InBounds(stage, level) && stage < int(stageComplete_.size())) return true;
    Log::Warning(std::string(what) + ": campaign stage " + std::to_string(stage) + ", level " +
                 std::to_string(level) + " is out of range");
    return false;
}

bool SaveData::DailyIndex(int stage, int level, const char* what) const {
    if (dailyLevelComplete_.InBounds(stage, level) && stage < int(dailyStageComplete_.size())) return true;
    Log::Warning(std::string(what) + ": daily stage " + std::to_string(stage) + ", level " +
                 std::to_string(level) + " is out of range");
    return false;
}

bool SaveData::IsLevelComplete(int stage, int level) const {
    return CampaignIndex(stage, level, "IsLevelComplete") && levelComplete_.At(stage, level);
}

void SaveData::SetLevelComplete(int stage, int level) {
    // An already complete level returns early, so replaying it does not schedule a write.
    if (!CampaignIndex(stage, level, "SetLevelComplete") || levelComplete_.At(stage, level)) return;
    levelComplete_.Set(stage, level, true);
    MarkDirty();
}

int SaveData::CountLevelsCompleteInStage(int stageId) const {
    const auto& campaign = Campaign();
    const Stage* stage = nullptr;
    if (campaign) {
        // With a campaign, the stage must exist in its list and its own level count applies.
        // Without one, the stored rows set the limit and 25 levels are assumed. The bounds test in
        // the lambda covers a stage outside the arrays without logging a warning for each level.
        if (stageId < 0 || stageId >= campaign->Length()) return 0;
        stage = campaign->stages[size_t(stageId)].get();
        if (!stage) return 0;
    } else if (stageId < 0 || stageId >= levelComplete_.rows) {
        return 0;
    }
    return CountComplete(
        stage, [&](int l) { return levelComplete_.InBounds(stageId, l) && levelComplete_.At(stageId, l); });
}

bool SaveData::IsStageComplete(int stage) const {
    // Level 0 serves as a column that is in range, so this checks the stage number alone.
    return CampaignIndex(stage, 0, "IsStageComplete") && stageComplete_[size_t(stage)];
}

void SaveData::SetStageComplete(int stage) {
    if (!CampaignIndex(stage, 0, "SetStageComplete")) return;
    stageComplete_[size_t(stage)] = true;
    MarkDirty();
}

bool SaveData::IsDailyLevelComplete(int stage, int level) const {
    return DailyIndex(stage, level, "IsDailyLevelComplete") && dailyLevelComplete_.At(stage, level);
}

void SaveData::SetDailyLevelComplete(int stage, int level, bool complete) {
    if (!DailyIndex(stage, level, "SetDailyLevelComplete") ||
        dailyLevelComplete_.At(stage, level) == complete)
        return;
    dailyLevelComplete_.Set(stage, level, complete);
    MarkDirty();
}

int SaveData::CountLevelsCompleteInDailyStage(int stageId) const {
    // A set dailyProgression hook that returns null, or has no such stage, gives 0. The full 25
    // levels are assumed just when the hook itself is empty.
    if (stageId < 0 || stageId >= dailyLevelComplete_.rows) return 0;
    const Stage* stage = nullptr;
    if (GetHooks().dailyProgression) {
        const GameProgression* daily = GetHooks().dailyProgression();
        if (!daily || stageId >= daily->Length() || !daily->stages[size_t(stageId)]) return 0;
        stage = daily->stages[size_t(stageId)].get();
    }
    return CountComplete(stage, [&](int l) {
        return dailyLevelComplete_.InBounds(stageId, l) && dailyLevelComplete_.At(stageId, l);
    });
}

bool SaveData::IsDailyStageComplete(int stage) const {
    return DailyIndex(stage, 0, "IsDailyStageComplete") && dailyStageComplete_[size_t(stage)];
}

void SaveData::SetDailyStageComplete(int stage, bool complete) {
    if (!DailyIndex(stage, 0, "SetDailyStageComplete")) return;
    const bool was = dailyStageComplete_[size_t(stage)];
    dailyStageComplete_[size_t(stage)] = complete;
    // The total rises on the change from false to true. From 7, completing a set gives 8, and
    // setting it again leaves 8. Clearing it does not lower the total, so the same set finished
    // after a daily reset gives 9.
    if (complete && !was) {
        // A damaged save may hold the largest count already: it stays there instead of overflowing.
        const int32_t count = dailySetsComplete_ < INT32_MAX ? dailySetsComplete_ + 1 : dailySetsComplete_;
        Log::Info("Increasing d count: " + std::to_string(count));
        dailySetsComplete_ = count;
    }
    MarkDirty();
}

void SaveData::SetTotalDailySetsComplete(int32_t count) {
    if (dailySetsComplete_ == count) return;
    dailySetsComplete_ = count;
    MarkDirty();
}

void SaveData::SetDate() {
    const std::string today = Today();
    if (dailyDate_ == today) return;
    dailyDate_ = today;
    MarkDirty();
}

void SaveData::ResetDailyProgress() {
    // Goes through the setters so that the changes are marked for saving. GrowToCampaign
    // guarantees at least these dimensions, so the index checks pass.
    for (int s = 0; s < kDailyStages; ++s) {
        SetDailyStageComplete(s, false);
        for (int l = 0; l < kLevelsPerStage; ++l) SetDailyLevelComplete(s, l, false);
    }
}

void SaveData::SetTryteList(const std::string& clues) {
    if (clueUnlocked_ == clues) return;
    clueUnlocked_ = clues;
    MarkDirty();
}

void SaveData::SetPaletteID(int32_t palette) {
    if (palette_ == palette) return;
    palette_ = palette;
    MarkDirty();
}

void SaveData::SetMuted(bool muted) {
    if (isMuted_ != muted) {
        isMuted_ = muted;
        MarkDirty();
    }
    // Outside the comparison on purpose: the volume is sent again even when the flag is unchanged,
    // which UpdateGameBasedOnNewData relies on.
    ApplyVolume(muted);
}

void SaveData::SetNotFirstBoot() {
    if (!firstBoot_) return;
    firstBoot_ = false;
    MarkDirty();
}

void SaveData::SetNotFirstDaily() {
    if (!firstDaily_) return;
    firstDaily_ = false;
    MarkDirty();
}

// The choice lives in the preferences, not in the save file, so it can be asked without a manager.
// A missing key reads as 0, meaning not chosen yet.
bool SaveData::HasNotChosenLanguage() {
    return Prefs::GetInt(kPlayerprefsKeyChosenLanguage, 0) == 0;
}

void SaveData::SetHasChosenLanguage() {
    Prefs::SetInt(kPlayerprefsKeyChosenLanguage, 1);
}

void SaveData::DeleteAllPlayerPrefSettings() {
    // Removes the language key alone. Old progress keys remain in the preferences, which is why
    // ResetAll must leave a save file behind.
    Prefs::DeleteKey(kPlayerprefsKeyChosenLanguage);
}
