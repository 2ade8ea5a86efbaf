// Loading, converting, delayed and safe saving, and the queries and changes of the save data.
#include "progress/PlayerPrefsManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#include <algorithm>
#include <ctime>

namespace {
// The campaign sits in a function-local static, built on first use, so it can be handed over
// before any manager exists. Returning a reference lets SetCampaign assign through it.
std::shared_ptr<GameProgression>& CampaignSlot() {
    static std::shared_ptr<GameProgression> campaign;
    return campaign;
}

// Complete levels among a stage's level list (at most one set's worth); a full set when no list is known.
int CountComplete(const Stage* stage, const std::function<bool(int)>& complete) {
    // The cap keeps the count within one set: a stage listing 30 levels is counted over 25, one
    // listing 10 over 10.
    const int levels = stage ? std::min(stage->LevelCount(), PlayerPrefsManager::LEVELS_PER_STAGE)
                             : PlayerPrefsManager::LEVELS_PER_STAGE;
    int count = 0;
    for (int l = 0; l < levels; ++l)
        if (complete(l)) ++count;
    return count;
}
} // namespace

PlayerPrefsManager::Hooks& PlayerPrefsManager::hooks() {
    static Hooks w;
    return w;
}

// The slot is filled first because GrowToCampaign reads the new length through StageCount. Without
// a running manager nothing more is needed: InitDefaultData sizes the arrays from the slot when
// Init runs.
void PlayerPrefsManager::SetCampaign(std::shared_ptr<GameProgression> campaign) {
    CampaignSlot() = std::move(campaign);
    if (Exists()) Instance()->GrowToCampaign();
}

const std::shared_ptr<GameProgression>& PlayerPrefsManager::Campaign() {
    return CampaignSlot();
}

int PlayerPrefsManager::StageCount() {
    const auto& campaign = CampaignSlot();
    return campaign ? campaign->Length() : DEFAULT_STAGE_COUNT;
}

// The day string is only compared for equality with the stored one. Day comes first, as in
// "30122026" for 30 December 2026, so the strings do not sort by date.
std::string PlayerPrefsManager::Today() {
    if (hooks().today) return hooks().today();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d%m%Y", &local);
    return text;
}

// ---- Lifecycle ----

void PlayerPrefsManager::Init() {
    // The order matters: the path decides between loading and playing without a folder, and the
    // defaults must be in place before Load, which leaves them standing when the file cannot be
    // read.
    save_file = Storage::PathOf(SAVE_FILE_NAME);
    InitDefaultData();
    if (save_file.empty())
        PlayWithoutFolder();
    else
        Load();
    // The audio-loaded event reaches OnLoadedAudio through the wiring; audio already loaded is applied now.
    OnLoadedAudio();
}

void PlayerPrefsManager::Update() {
    if (_is_dirty) {
        // Real time: a slowed or stopped game clock must not hold back the write.
        _time_dirty += Time::unscaledDeltaTime();
        // The timer runs from the first unsaved change and later changes do not restart it:
        // changes at 0 and 0.6 seconds go out in one write at about 1 second. A failed Save zeroes
        // the timer, which spaces the retries.
        if (_time_dirty >= SAVE_DELAY) Save();
    } else {
        _time_dirty = 0;
    }
}

void PlayerPrefsManager::LateUpdate() {
    if (!_update_game) return;
    // Cleared before the refresh, so one request from ResetAll gives one refresh.
    _update_game = false;
    UpdateGameBasedOnNewData();
}

bool PlayerPrefsManager::WritePending() {
    // The checks run left to right, so Save is reached only with unsaved changes and a path to
    // write to. Quit, pause and destroy may follow one another: after a successful write the later
    // calls find nothing pending, while after a failed one they try again.
    return _is_dirty && !save_file.empty() && Save();
}

void PlayerPrefsManager::OnApplicationQuit() {
    WritePending();
    MonoSingleton::OnApplicationQuit();
}

void PlayerPrefsManager::OnApplicationPause(bool paused) {
    if (paused) WritePending();
}

void PlayerPrefsManager::OnDestroy() {
    WritePending();
    MonoSingleton::OnDestroy();
}

// ---- Persistence ----

void PlayerPrefsManager::SetTrouble(SaveTrouble trouble, Storage::WriteFault fault) {
    // Both are set together, so a trouble without a write fault also clears the fault left by an
    // earlier one.
    _trouble = trouble;
    _fault = fault;
}

void PlayerPrefsManager::PlayWithoutFolder() {
    Log::Error("there is no folder for the game's data: playing on defaults, and nothing is saved during "
               "this run");
    _save_blocked = true;
    // The error above already tells the log, so Save does not add its own message when it meets
    // the block.
    _block_logged = true;
    SetTrouble(SaveTrouble::NoFolder);
    // This marks the data dirty even though nothing can be written; the delayed Save then meets
    // the block and drops the mark.
    SetDate();
}

// Resets the saved values only. The dirty mark, the timer and the trouble state are left alone, so
// a caller that wants the defaults written must mark them dirty itself, as ResetAll does.
void PlayerPrefsManager::InitDefaultData() {
    _level_complete = Array2D<bool>(StageCount(), LEVELS_PER_STAGE);
    _stage_complete.assign(size_t(StageCount()), false);
    _daily_level_complete = Array2D<bool>(DAILY_STAGES, LEVELS_PER_STAGE);
    _daily_stage_complete.assign(DAILY_STAGES, false);
    _daily_date = "";
    _clue_unlocked = "";
    _is_muted = false;
    _palette = 0;
    _first_boot = true;
    _first_daily = true;
    _daily_sets_complete = 0;
}

void PlayerPrefsManager::GrowToCampaign() {
    // The largest of the three sizes wins, so nothing shrinks: with a campaign of 26 stages and a
    // file holding 30 rows and 28 stage flags, both arrays end at 30. Flags of stages beyond the
    // current campaign are thus kept and written back.
    const int stages = std::max({StageCount(), _level_complete.rows, int(_stage_complete.size())});
    if (_level_complete.rows < stages || _level_complete.cols < LEVELS_PER_STAGE)
        _level_complete.Resize(stages, std::max(_level_complete.cols, LEVELS_PER_STAGE));
    _stage_complete.resize(size_t(stages), false);
    // The daily arrays follow the same rule with at least DAILY_STAGES rows, which the loops of
    // ResetDailyProgress count on.
    const int daily = std::max({DAILY_STAGES, _daily_level_complete.rows, int(_daily_stage_complete.size())});
    if (_daily_level_complete.rows < daily || _daily_level_complete.cols < LEVELS_PER_STAGE)
        _daily_level_complete.Resize(daily, std::max(_daily_level_complete.cols, LEVELS_PER_STAGE));
    _daily_stage_complete.resize(size_t(daily), false);
}

// Works in stages: convert old preferences if there is no file, read the records, note what is
// wrong, grow the arrays, then act on the trouble found and start a new day if the date changed.
// Growing comes before the day change because the daily setters check their indexes against the
// arrays.
void PlayerPrefsManager::Load() {
    Log::Info("Loading save data");
    std::string why;
    const Storage::FileState state = Storage::StateOf(save_file, &why);
    const bool exists = state == Storage::FileState::Regular;
    Log::Info("save file: " + save_file);
    Log::Info(std::string("save file exists: ") + (exists ? "True" : "False"));
    // Only a file known to be missing leads to conversion. Any other state that is not a regular
    // file counts as unreadable further down, so old preferences never replace a save that may
    // still be there.
    if (state == Storage::FileState::Missing) {
        ConvertPlayPrefsToActiveData();
        // The converted data is written at once and then read back below like any other save.
        Save();
    } else {
        _had_existing_local_save = true;
    }
    Log::Info("loading now ... file: " + save_file);
    std::string unreadable = exists || state == Storage::FileState::Missing
                                 ? std::string()
                                 : "could not read " + save_file + ": " + why;
    std::string damage;
    if (unreadable.empty()) {
        TaggedFileReader reader(save_file);
        if (reader.unreadable()) {
            unreadable = reader.error();
        } else if (reader.exists()) {
            reader.Read(_key_level_complete, _level_complete);
            reader.Read(_key_stage_complete, _stage_complete);
            reader.Read(_key_daily_level_complete, _daily_level_complete);
            reader.Read(_key_daily_stage_complete, _daily_stage_complete);
            reader.Read(_key_daily_date, _daily_date);
            reader.Read(_key_clue_unlocked, _clue_unlocked);
            reader.Read(_key_is_muted, _is_muted);
            reader.Read(_key_palette, _palette);
            reader.Read(_key_first_boot, _first_boot);
            reader.Read(_key_first_daily, _first_daily);
            reader.Read(_key_daily_sets_complete, _daily_sets_complete);
            // The first matching case gives the text, so damage to the file as a whole hides the
            // lesser notes about single values.
            damage = reader.damaged()           ? reader.error()
                     : reader.hadReadErrors()   ? "some of its values could not be read"
                     : reader.hadReadWarnings() ? "some of its values held odd bytes"
                                                : "";
            // Every save writes all the records, so a file without one of them was cut short or damaged.
            std::string missing;
            // The count also places the commas: it is zero for the first missing tag, which gets
            // none. Two missing tags read as: it lacks 2 of its 11 records ("a", "b").
            int count = 0;
            for (const char* tag : TAGS)
                if (!reader.TagExists(tag)) {
                    missing += std::string(count++ ? ", " : "") + "\"" + tag + "\"";
                }
            if (count > 0)
                damage += std::string(damage.empty() ? "" : "; ") + "it lacks " + std::to_string(count) +
                          " of its " + std::to_string(std::size(TAGS)) + " records (" + missing + ")";
        }
    }
    // A save from a shorter campaign (or a damaged one) must fit the arrays every query indexes.
    GrowToCampaign();
    if (!unreadable.empty()) {
        // Not damage: the content is unknown, so the file stays exactly as it is and is read again at the
        // next start. Nothing is written this run, so nothing can replace it.
        _save_blocked = true;
        SetTrouble(SaveTrouble::Unreadable);
        Log::Error("save file " + save_file + ": " + unreadable +
                   "; it is left untouched and read again at the next start; playing on defaults, and "
                   "nothing is saved during this run");
    } else if (!damage.empty()) {
        // A reader error that starts with "at offset" continues the sentence, giving "is damaged
        // at offset ..."; other texts follow a colon.
        Log::Error("save file " + save_file + " is damaged" + (damage.starts_with("at offset") ? " " : ": ") +
                   damage + "; keeping what was read, defaults for the rest");
        // The rewrite, which makes the file complete again, happens only once a copy of the
        // damaged file exists. Otherwise the call has blocked saving.
        if (KeepAsideOrStopSaving()) Save();
    }
    // Yesterday's daily flags must not count for today's sets. The date is stamped and the flags
    // are cleared, while the total of finished daily sets and the campaign stay.
    if (_daily_date != Today()) {
        SetDate();
        ResetDailyProgress();
    }
}

bool PlayerPrefsManager::Save() {
    if (DEBUG_disable_save) {
        Log::Info("save disabled");
        // Dropping the mark stops Update from calling Save, and logging, again on every frame once
        // the delay has passed.
        _is_dirty = false;
        return false;
    }
    if (_save_blocked) {
        if (!_block_logged)
            Log::Error("save skipped: the save file " + save_file +
                       " is kept as it was; progress of this run is not saved");
        _block_logged = true;
        _is_dirty = false;
        return false;
    }
    // A save is always the full record, since Load takes a file without one of the TAGS for
    // damaged. A new value therefore needs its line here, its read in Load and its entry in TAGS.
    TaggedFileWriter writer(save_file);
    writer.Write(_key_level_complete, _level_complete);
    writer.Write(_key_stage_complete, _stage_complete);
    writer.Write(_key_daily_level_complete, _daily_level_complete);
    writer.Write(_key_daily_stage_complete, _daily_stage_complete);
    writer.Write(_key_daily_date, _daily_date);
    writer.Write(_key_clue_unlocked, _clue_unlocked);
    writer.Write(_key_is_muted, _is_muted);
    writer.Write(_key_palette, _palette);
    writer.Write(_key_first_boot, _first_boot);
    writer.Write(_key_first_daily, _first_daily);
    writer.Write(_key_daily_sets_complete, _daily_sets_complete);
    Storage::WriteError error;
    if (!writer.Commit(&error)) {
        // Stays pending: the next attempt comes one save delay later, and quitting tries once more. Only
        // the first failure is logged, so a full disk does not fill the log; the player is told on screen.
        if (_trouble != SaveTrouble::WriteFailing)
            Log::Error("save data not written: " + error.what +
                       "; the previous file is left as it was; trying again every second");
        SetTrouble(SaveTrouble::WriteFailing, error.fault);
        _is_dirty = true;
        _time_dirty = 0;
        return false;
    }
    // Tested before the trouble is cleared, as the old state is what tells a recovery from an
    // ordinary write.
    if (_trouble == SaveTrouble::WriteFailing) Log::Info("save data written again");
    SetTrouble(SaveTrouble::None);
    _is_dirty = false;
    ++_save_count;
    return true;
}

// Keys are built as prefix, stage, underscore, level, all counted from 0: stage 2, level 14 of the
// campaign is "tavo_levelcomplete_2_14". The stage list must have at least as many entries as the
// grid has rows; both callers size them alike.
void PlayerPrefsManager::ReadLegacyGrid(const char* prefix, Array2D<bool>& levels,
                                        std::vector<bool>& stages) {
    for (int s = 0; s < levels.rows; ++s) {
        bool all = true;
        for (int l = 0; l < LEVELS_PER_STAGE; ++l) {
            const std::string key = prefix + std::to_string(s) + "_" + std::to_string(l);
            const bool complete = Prefs::GetInt(key, 0) != 0;
            levels.Set(s, l, complete);
            all = all && complete;
        }
        // The stage flag is derived, not read: one missing level among the 25 leaves the stage
        // incomplete.
        stages[size_t(s)] = all;
    }
}

void PlayerPrefsManager::ConvertPlayPrefsToActiveData() {
    Log::Info("converting player pref data to save data ...");
    _level_complete = Array2D<bool>(StageCount(), LEVELS_PER_STAGE);
    _stage_complete.assign(size_t(StageCount()), false);
    ReadLegacyGrid(_key_level_complete, _level_complete, _stage_complete);
    _is_muted = Prefs::GetInt(_key_is_muted, 0) != 0;
    _daily_level_complete = Array2D<bool>(DAILY_STAGES, LEVELS_PER_STAGE);
    _daily_stage_complete.assign(DAILY_STAGES, false);
    ReadLegacyGrid(_key_daily_level_complete, _daily_level_complete, _daily_stage_complete);
    // Without a stored date the progress counts as today's, so the date check at the end of Load
    // does not clear it.
    _daily_date = Prefs::GetString(_key_daily_date, Today());
    _clue_unlocked = Prefs::GetString(_key_clue_unlocked, "");
    _palette = Prefs::GetInt(_key_palette, 0);
    // The old keys hold the opposite sense: 0 or no key means the first boot is still to come, so
    // the comparison turns it round. The first daily works the same way.
    _first_boot = Prefs::GetInt(_key_first_boot, 0) == 0;
    _first_daily = Prefs::GetInt(_key_first_daily, 0) == 0;
    _daily_sets_complete = Prefs::GetInt(_key_daily_sets_complete, 0);
    MarkDirty();
}

void PlayerPrefsManager::UpdateGameBasedOnNewData() {
    if (hooks().rebuildMenuIfCurrent) hooks().rebuildMenuIfCurrent();
    EventDataReplaced.Invoke();
    if (hooks().applyPalette) hooks().applyPalette(_palette);
    // Passing the current value changes no data, but SetMuted applies the volume in any case,
    // which is what the refresh needs.
    SetMuted(_is_muted);
    _is_dirty = false;
}

void PlayerPrefsManager::KeepDamagedSave(const std::string& what) {
    Log::Error("save file " + save_file + " is damaged: " + what + "; keeping what could be read");
    // Once a copy exists a second is not made, since the file may have been rewritten since. With
    // saving blocked the file is not written over anyway, and with no file there is nothing to
    // copy.
    if (_kept_aside || _save_blocked || !Storage::FileExists(save_file)) return;
    KeepAsideOrStopSaving();
}

bool PlayerPrefsManager::KeepAsideOrStopSaving() {
    Storage::WriteFault fault = Storage::WriteFault::None;
    // An empty result means that no copy was made; the fault is then kept for the player's
    // message.
    if (Storage::KeepAside(save_file, &fault).empty()) {
        // Writing now would lose what could not be read of it.
        _save_blocked = true;
        SetTrouble(SaveTrouble::DamagedUnkept, fault);
        return false;
    }
    _kept_aside = true;
    return true;
}

// Runs over several frames: the file, the language choice and the values in memory go at once, the
// file of defaults is written after four frame ends, and the next LateUpdate refreshes the game.
// IsResetting stays true until the rewrite has been tried.
Routine PlayerPrefsManager::ResetAll() {
    Log::Info("deleting all data");
    _resetting = true;
    TaggedFile::Delete(save_file);
    // Without a data folder there is still nowhere to write.
    if (_trouble != SaveTrouble::NoFolder) {
        // With the file deleted there is no old content left to protect, so a block set for an
        // unreadable or damaged save is lifted.
        _save_blocked = false;
        _block_logged = false;
        SetTrouble(SaveTrouble::None);
    }
    DeleteAllPlayerPrefSettings();
    InitDefaultData();
    // Pending from here: a quit before the rewrite below still leaves a file of defaults, where a missing
    // file would convert the old preference keys back into progress at the next start.
    MarkDirty();
    // The delayed write waits for the rewrite below, whatever was pending before.
    _time_dirty = 0;
    for (int i = 0; i < 4; ++i) co_await Wait::EndOfFrame();
    Save();
    _update_game = true;
    _resetting = false;
}

void PlayerPrefsManager::StartResetAll() {
    StartRoutine(ResetAll());
}

void PlayerPrefsManager::ApplyVolume(bool muted) const {
    const Hooks& w = hooks();
    // Does nothing until the audio has loaded and both hooks are set. A mute chosen earlier is not
    // lost, because OnLoadedAudio applies the stored flag later.
    if (w.hasLoadedAudio && w.hasLoadedAudio() && w.setGlobalVolume) w.setGlobalVolume(muted ? 0.0f : 1.0f);
}

void PlayerPrefsManager::OnLoadedAudio() {
    ApplyVolume(_is_muted);
}

// ---- Queries and changes ----

bool PlayerPrefsManager::CampaignIndex(int stage, int level, const char* what) const {
    // Both containers are checked, as a file may have held them in different sizes. Callers
    // interested only in the stage flag pass level 0, and all of them test the result before
    // indexing.
    if (_level_complete.InBounds(stage, level) && stage < int(_stage_complete.size())) return true;
    Log::Warning(std::string(what) + ": campaign stage " + std::to_string(stage) + ", level " +
                 std::to_string(level) + " is out of range");
    return false;
}

bool PlayerPrefsManager::DailyIndex(int stage, int level, const char* what) const {
    if (_daily_level_complete.InBounds(stage, level) && stage < int(_daily_stage_complete.size()))
        return true;
    Log::Warning(std::string(what) + ": daily stage " + std::to_string(stage) + ", level " +
                 std::to_string(level) + " is out of range");
    return false;
}

bool PlayerPrefsManager::IsLevelComplete(int stage, int level) const {
    return CampaignIndex(stage, level, "IsLevelComplete") && _level_complete.At(stage, level);
}

void PlayerPrefsManager::SetLevelComplete(int stage, int level) {
    // A level already complete returns early, so replaying it causes no write.
    if (!CampaignIndex(stage, level, "SetLevelComplete") || _level_complete.At(stage, level)) return;
    _level_complete.Set(stage, level, true);
    MarkDirty();
}

int PlayerPrefsManager::CountLevelsCompleteInStage(int stage_id) const {
    const auto& campaign = Campaign();
    const Stage* stage = nullptr;
    if (campaign) {
        if (stage_id < 0 || stage_id >= campaign->Length()) return 0;
        stage = campaign->_Stages[size_t(stage_id)].get();
        // The null must be caught here, because CountComplete takes a null stage to mean a full
        // set of 25.
        if (!stage) return 0;
    } else if (stage_id < 0 || stage_id >= _level_complete.rows) {
        return 0;
    }
    return CountComplete(stage, [&](int l) {
        // Bounds are checked directly rather than through CampaignIndex, so counting never fills
        // the log with warnings.
        return _level_complete.InBounds(stage_id, l) && _level_complete.At(stage_id, l);
    });
}

bool PlayerPrefsManager::IsStageComplete(int stage) const {
    return CampaignIndex(stage, 0, "IsStageComplete") && _stage_complete[size_t(stage)];
}

void PlayerPrefsManager::SetStageComplete(int stage) {
    if (!CampaignIndex(stage, 0, "SetStageComplete")) return;
    _stage_complete[size_t(stage)] = true;
    MarkDirty();
}

bool PlayerPrefsManager::IsDailyLevelComplete(int stage, int level) const {
    return DailyIndex(stage, level, "IsDailyLevelComplete") && _daily_level_complete.At(stage, level);
}

void PlayerPrefsManager::SetDailyLevelComplete(int stage, int level, bool complete) {
    if (!DailyIndex(stage, level, "SetDailyLevelComplete") ||
        _daily_level_complete.At(stage, level) == complete)
        return;
    _daily_level_complete.Set(stage, level, complete);
    MarkDirty();
}

int PlayerPrefsManager::CountLevelsCompleteInDailyStage(int stage_id) const {
    if (stage_id < 0 || stage_id >= _daily_level_complete.rows) return 0;
    const Stage* stage = nullptr;
    if (hooks().dailyProgression) {
        const GameProgression* daily = hooks().dailyProgression();
        // A hook that is set but has no sets, or no such stage, gives 0. Only an empty hook leaves
        // the stage null and so counts over 25 levels.
        if (!daily || stage_id >= daily->Length() || !daily->_Stages[size_t(stage_id)]) return 0;
        stage = daily->_Stages[size_t(stage_id)].get();
    }
    return CountComplete(stage, [&](int l) {
        return _daily_level_complete.InBounds(stage_id, l) && _daily_level_complete.At(stage_id, l);
    });
}

bool PlayerPrefsManager::IsDailyStageComplete(int stage) const {
    return DailyIndex(stage, 0, "IsDailyStageComplete") && _daily_stage_complete[size_t(stage)];
}

void PlayerPrefsManager::SetDailyStageComplete(int stage, bool complete) {
    if (!DailyIndex(stage, 0, "SetDailyStageComplete")) return;
    const bool was = _daily_stage_complete[size_t(stage)];
    _daily_stage_complete[size_t(stage)] = complete;
    // Only the step from incomplete to complete counts. Setting the flag twice adds 1 once;
    // clearing it takes nothing away, so the same set adds 1 again after the daily reset.
    if (complete && !was) {
        // A damaged save may hold the largest count already: it stays there instead of overflowing.
        const int32_t count =
            _daily_sets_complete < INT32_MAX ? _daily_sets_complete + 1 : _daily_sets_complete;
        Log::Info("Increasing d count: " + std::to_string(count));
        _daily_sets_complete = count;
    }
    MarkDirty();
}

void PlayerPrefsManager::SetTotalDailySetsComplete(int32_t count) {
    if (_daily_sets_complete == count) return;
    _daily_sets_complete = count;
    MarkDirty();
}

// Stamps the date only. Clearing the flags of the old day is a separate step, ResetDailyProgress,
// which Load calls right after it.
void PlayerPrefsManager::SetDate() {
    const std::string today = Today();
    if (_daily_date == today) return;
    _daily_date = today;
    MarkDirty();
}

// Goes through the setters, so the arrays are bounds-checked and the changes marked for saving.
// Passing false leaves the total of finished daily sets as it is.
void PlayerPrefsManager::ResetDailyProgress() {
    for (int s = 0; s < DAILY_STAGES; ++s) {
        SetDailyStageComplete(s, false);
        for (int l = 0; l < LEVELS_PER_STAGE; ++l) SetDailyLevelComplete(s, l, false);
    }
}

void PlayerPrefsManager::SetTryteList(const std::string& clues) {
    if (_clue_unlocked == clues) return;
    _clue_unlocked = clues;
    MarkDirty();
}

void PlayerPrefsManager::SetPaletteID(int32_t palette) {
    if (_palette == palette) return;
    _palette = palette;
    MarkDirty();
}

void PlayerPrefsManager::SetMuted(bool muted) {
    if (_is_muted != muted) {
        _is_muted = muted;
        MarkDirty();
    }
    // Applied even when the flag did not change, so the audio can be brought in line with the
    // stored value.
    ApplyVolume(muted);
}

void PlayerPrefsManager::SetNotFirstBoot() {
    if (!_first_boot) return;
    _first_boot = false;
    MarkDirty();
}

void PlayerPrefsManager::SetNotFirstDaily() {
    if (!_first_daily) return;
    _first_daily = false;
    MarkDirty();
}

bool PlayerPrefsManager::HasNotChosenLanguage() {
    // The language choice lives in the preferences, not in the save file, so it is not among the
    // TAGS and needs no manager instance. A missing key reads as not chosen.
    return Prefs::GetInt(_playerprefs_key_chosen_language, 0) == 0;
}

void PlayerPrefsManager::SetHasChosenLanguage() {
    Prefs::SetInt(_playerprefs_key_chosen_language, 1);
}

void PlayerPrefsManager::DeleteAllPlayerPrefSettings() {
    // Only the language choice is removed, so HasNotChosenLanguage is true again after a reset.
    // The old progress keys stay in the preferences.
    Prefs::DeleteKey(_playerprefs_key_chosen_language);
}
