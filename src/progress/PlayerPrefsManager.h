// The save data: campaign and daily progress, tryte clues, settings and first-run flags, kept in tavo.sav.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/Storage.h"
#include "engine/TaggedFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlayerPrefsManager : public MonoSingleton<PlayerPrefsManager> {
public:
    static constexpr const char* SAVE_FILE_NAME = "tavo.sav";
    static constexpr int LEVELS_PER_STAGE = 25;
    static constexpr int DAILY_STAGES = 3;
    // Used while no campaign has been handed over.
    static constexpr int DEFAULT_STAGE_COUNT = 26;
    // Seconds between the first unsaved change and the write.
    static constexpr float SAVE_DELAY = 1.0f;

    static constexpr const char* _key_level_complete = "tavo_levelcomplete_";
    static constexpr const char* _key_stage_complete = "tavo_stagecomplete_";
    static constexpr const char* _key_daily_level_complete = "tavo_daily_levelcomplete_";
    static constexpr const char* _key_daily_stage_complete = "tavo_daily_stagecomplete_";
    static constexpr const char* _key_daily_date = "tavo_daily_date";
    static constexpr const char* _key_clue_unlocked = "dusgar_clues_unlocked";
    static constexpr const char* _key_is_muted = "tavo_ismuted";
    static constexpr const char* _key_palette = "tavo_palette_id";
    static constexpr const char* _key_first_boot = "tavo_firstboot";
    static constexpr const char* _key_first_daily = "tavo_firstdaily";
    static constexpr const char* _key_daily_sets_complete = "tavo_daily_sets_complete";
    static constexpr const char* _playerprefs_key_chosen_language = "has_chosen_language";
    // Every tag a save writes, in the order of writing.
    static constexpr const char* TAGS[] = {_key_level_complete,
                                           _key_stage_complete,
                                           _key_daily_level_complete,
                                           _key_daily_stage_complete,
                                           _key_daily_date,
                                           _key_clue_unlocked,
                                           _key_is_muted,
                                           _key_palette,
                                           _key_first_boot,
                                           _key_first_daily,
                                           _key_daily_sets_complete};

    // What the rest of the game hands in. Set before the manager is first established; every part may be
    // left empty (tests, tools), which gives the documented fallback.
    struct Hooks {
        // Today's day string ("ddMMyyyy"); the local date when empty.
        std::function<std::string()> today;
        // The daily sets of today (their level lists); 25 levels per daily set when empty.
        std::function<const GameProgression*()> dailyProgression;
        // The music side: whether the audio has loaded, and the global volume of the audio manager.
        std::function<bool()> hasLoadedAudio;
        std::function<void(float)> setGlobalVolume;
        // The refresh after a reset: rebuild the main menu view when the menu state is current, and put
        // this palette on the board view when it shows another one.
        std::function<void()> rebuildMenuIfCurrent;
        std::function<void(int32_t)> applyPalette;
    };
    static Hooks& hooks();

    // The campaign whose stages size the campaign arrays and answer level counts and unlock thresholds.
    // Handing over a longer campaign grows the arrays of the running manager, keeping every flag.
    static void SetCampaign(std::shared_ptr<GameProgression> campaign);
    static const std::shared_ptr<GameProgression>& Campaign();
    static int StageCount();
    static std::string Today();

    // Raised after the data was replaced (a reset), between the menu rebuild and the palette: what is
    // kept from the save elsewhere (the tryte clues) is read again.
    VoidDelegate EventDataReplaced;

    // What keeps this run's progress off the disk, for the player to be told.
    enum class SaveTrouble {
        None,
        Unreadable,    // the save file could not be read: it is left as it is, and this run is not saved
        DamagedUnkept, // the save file is damaged and no copy of it could be made: the same
        NoFolder,      // there is no folder for the game's data: this run is not saved
        WriteFailing,  // the last write failed (writeFault says why); it is retried every save delay
    };
    SaveTrouble saveTrouble() const { return _trouble; }
    // Why the copy aside (DamagedUnkept) or the last write (WriteFailing) failed.
    Storage::WriteFault writeFault() const { return _fault; }

    // Set in the scene: every save is skipped.
    bool DEBUG_disable_save = false;
    // Full path of the save file, set at start.
    std::string save_file;

    void Init() override;
    void Update() override;
    void LateUpdate() override;
    // Unsaved changes are written when the game quits, goes to the background or the manager goes away,
    // so progress younger than the save delay is not lost.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void Load();
    // Writes the whole record; false when skipped or failed (a failed write stays pending and is retried
    // one save delay later).
    bool Save();
    void InitDefaultData();
    void ConvertPlayPrefsToActiveData();
    void UpdateGameBasedOnNewData();
    // A value read from the save (the tryte clues) is damaged and about to be replaced repaired: the file
    // as it was read is copied aside first, once per start. When no copy can be made, nothing is written
    // over it this run, as for damaged records.
    void KeepDamagedSave(const std::string& what);
    // Copies a damaged save aside; without a copy nothing is saved this run. True when it was copied.
    bool KeepAsideOrStopSaving();
    // Delete all data; the settings screen starts it (StartResetAll runs it on this manager, so it
    // outlives the screen that asked for it).
    Routine ResetAll();
    void StartResetAll();
    // A reset started and not yet rewritten its file.
    bool IsResetting() const { return _resetting; }
    void OnLoadedAudio();

    bool IsLevelComplete(int stage, int level) const;
    void SetLevelComplete(int stage, int level);
    int CountLevelsCompleteInStage(int stage_id) const;
    bool IsStageComplete(int stage) const;
    void SetStageComplete(int stage);
    bool IsDailyLevelComplete(int stage, int level) const;
    void SetDailyLevelComplete(int stage, int level, bool complete);
    int CountLevelsCompleteInDailyStage(int stage_id) const;
    bool IsDailyStageComplete(int stage) const;
    void SetDailyStageComplete(int stage, bool complete);
    int32_t TotalDailySetsComplete() const { return _daily_sets_complete; }
    void SetTotalDailySetsComplete(int32_t count);
    const std::string& GetDate() const { return _daily_date; }
    void SetDate();
    void ResetDailyProgress();
    const std::string& GetTryteList() const { return _clue_unlocked; }
    void SetTryteList(const std::string& clues);
    int32_t GetPaletteID() const { return _palette; }
    void SetPaletteID(int32_t palette);
    bool IsMuted() const { return _is_muted; }
    void SetMuted(bool muted);
    bool IsFirstBoot() const { return _first_boot; }
    void SetNotFirstBoot();
    bool IsFirstDaily() const { return _first_daily; }
    void SetNotFirstDaily();

    static bool HasNotChosenLanguage();
    static void SetHasChosenLanguage();
    static void DeleteAllPlayerPrefSettings();

    bool IsDirty() const { return _is_dirty; }
    bool HadExistingLocalSave() const { return _had_existing_local_save; }
    // True while nothing of this run is being saved (saveTrouble says why: an unreadable save or a damaged
    // one that could not be copied aside, both left untouched and read again at the next start, or no data
    // folder); the game tells the player on screen.
    bool SaveUnreadable() const { return _save_blocked; }
    // Successful writes of the save file during this run.
    int SaveCount() const { return _save_count; }
    // The campaign arrays' current dimensions (stages).
    int StoredStageCount() const { return _level_complete.rows; }

private:
    void MarkDirty() { _is_dirty = true; }
    void SetTrouble(SaveTrouble trouble, Storage::WriteFault fault = Storage::WriteFault::None);
    void PlayWithoutFolder();
    void GrowToCampaign();
    void ApplyVolume(bool muted) const;
    bool WritePending();
    bool CampaignIndex(int stage, int level, const char* what) const;
    bool DailyIndex(int stage, int level, const char* what) const;
    void ReadLegacyGrid(const char* prefix, Array2D<bool>& levels, std::vector<bool>& stages);

    Array2D<bool> _level_complete;
    std::vector<bool> _stage_complete;
    Array2D<bool> _daily_level_complete;
    std::vector<bool> _daily_stage_complete;
    std::string _daily_date;
    std::string _clue_unlocked;
    bool _is_muted = false;
    int32_t _palette = 0;
    bool _first_boot = true;
    bool _first_daily = true;
    int32_t _daily_sets_complete = 0;
    bool _is_dirty = false;
    float _time_dirty = 0;
    bool _had_existing_local_save = false;
    bool _update_game = false;
    bool _resetting = false;
    // A save file that could not be read and could not be moved aside: never written over.
    bool _save_blocked = false;
    // The file as read at start has a copy aside.
    bool _kept_aside = false;
    bool _block_logged = false;
    SaveTrouble _trouble = SaveTrouble::None;
    Storage::WriteFault _fault = Storage::WriteFault::None;
    int _save_count = 0;
};
