// The save data: campaign and daily progress, tryte clues, settings and first-run flags, kept in tavo.sav.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/Storage.h"
#include "engine/TaggedFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SaveData : public Singleton<SaveData> {
public:
    static constexpr const char* kSaveFileName = "tavo.sav";
    static constexpr int kLevelsPerStage = 25;
    static constexpr int kDailyStages = 3;
    // Used while no campaign has been handed over.
    static constexpr int kDefaultStageCount = 26;
    // Seconds between the first unsaved change and the write.
    static constexpr float kSaveDelay = 1.0f;

    static constexpr const char* kKeyLevelComplete = "tavo_levelcomplete_";
    static constexpr const char* kKeyStageComplete = "tavo_stagecomplete_";
    static constexpr const char* kKeyDailyLevelComplete = "tavo_daily_levelcomplete_";
    static constexpr const char* kKeyDailyStageComplete = "tavo_daily_stagecomplete_";
    static constexpr const char* kKeyDailyDate = "tavo_daily_date";
    static constexpr const char* kKeyClueUnlocked = "dusgar_clues_unlocked";
    static constexpr const char* kKeyIsMuted = "tavo_ismuted";
    static constexpr const char* kKeyPalette = "tavo_palette_id";
    static constexpr const char* kKeyFirstBoot = "tavo_firstboot";
    static constexpr const char* kKeyFirstDaily = "tavo_firstdaily";
    static constexpr const char* kKeyDailySetsComplete = "tavo_daily_sets_complete";
    static constexpr const char* kPlayerprefsKeyChosenLanguage = "has_chosen_language";
    // Every tag a save writes, in the order of writing.
    static constexpr const char* kTags[] = {kKeyLevelComplete,
                                            kKeyStageComplete,
                                            kKeyDailyLevelComplete,
                                            kKeyDailyStageComplete,
                                            kKeyDailyDate,
                                            kKeyClueUnlocked,
                                            kKeyIsMuted,
                                            kKeyPalette,
                                            kKeyFirstBoot,
                                            kKeyFirstDaily,
                                            kKeyDailySetsComplete};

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
    static Hooks& GetHooks();

    // The campaign whose stages size the campaign arrays and answer level counts and unlock thresholds.
    // Handing over a longer campaign grows the arrays of the running manager, keeping every flag.
    static void SetCampaign(std::shared_ptr<GameProgression> campaign);
    static const std::shared_ptr<GameProgression>& Campaign();
    // The platform could not read the files of the data folder (the browser's storage failed): the
    // manager established next plays on defaults and saves nothing, as for an unreadable save, so the
    // progress kept where it could not be read is not replaced. why is for the log; "" when it could.
    static void SetFolderUnreadable(std::string why);
    static int StageCount();
    static std::string Today();

    // Raised after the data was replaced (a reset), between the menu rebuild and the palette: what is
    // kept from the save elsewhere (the tryte clues) is read again.
    VoidDelegate eventDataReplaced;

    // What keeps this run's progress off the disk, for the player to be told.
    enum class SaveTrouble {
        None,
        Unreadable,    // the save file could not be read: it is left as it is, and this run is not saved
        DamagedUnkept, // the save file is damaged and no copy of it could be made: the same
        NoFolder,      // there is no folder for the game's data: this run is not saved
        WriteFailing,  // the last write failed (writeFault says why); it is retried every save delay
    };
    SaveTrouble GetSaveTrouble() const { return trouble_; }
    // Why the copy aside (DamagedUnkept) or the last write (WriteFailing) failed.
    Storage::WriteFault GetWriteFault() const { return fault_; }

    // Set in the scene: every save is skipped.
    bool debugDisableSave = false;
    // Full path of the save file, set at start.
    std::string saveFile;

    void Init() override;
    // Writes what is pending after the save delay, and tries the preferences file again at the same pace
    // while its writes fail.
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
    bool IsResetting() const { return resetting_; }
    void OnLoadedAudio();

    bool IsLevelComplete(int stage, int level) const;
    void SetLevelComplete(int stage, int level);
    int CountLevelsCompleteInStage(int stageId) const;
    bool IsStageComplete(int stage) const;
    void SetStageComplete(int stage);
    bool IsDailyLevelComplete(int stage, int level) const;
    void SetDailyLevelComplete(int stage, int level, bool complete);
    int CountLevelsCompleteInDailyStage(int stageId) const;
    bool IsDailyStageComplete(int stage) const;
    void SetDailyStageComplete(int stage, bool complete);
    int32_t TotalDailySetsComplete() const { return dailySetsComplete_; }
    void SetTotalDailySetsComplete(int32_t count);
    const std::string& GetDate() const { return dailyDate_; }
    void SetDate();
    void ResetDailyProgress();
    const std::string& GetTryteList() const { return clueUnlocked_; }
    void SetTryteList(const std::string& clues);
    int32_t GetPaletteID() const { return palette_; }
    void SetPaletteID(int32_t palette);
    bool IsMuted() const { return isMuted_; }
    void SetMuted(bool muted);
    bool IsFirstBoot() const { return firstBoot_; }
    void SetNotFirstBoot();
    bool IsFirstDaily() const { return firstDaily_; }
    void SetNotFirstDaily();

    static bool HasNotChosenLanguage();
    static void SetHasChosenLanguage();
    static void DeleteAllPlayerPrefSettings();

    bool IsDirty() const { return isDirty_; }
    bool HadExistingLocalSave() const { return hadExistingLocalSave_; }
    // True while nothing of this run is being saved (saveTrouble says why: an unreadable save or a damaged
    // one that could not be copied aside, both left untouched and read again at the next start, or no data
    // folder); the game tells the player on screen.
    bool SaveUnreadable() const { return saveBlocked_; }
    // Successful writes of the save file during this run.
    int SaveCount() const { return saveCount_; }
    // The campaign arrays' current dimensions (stages).
    int StoredStageCount() const { return levelComplete_.rows; }

private:
    void MarkDirty() { isDirty_ = true; }
    void SetTrouble(SaveTrouble trouble, Storage::WriteFault fault = Storage::WriteFault::None);
    void PlayWithoutFolder();
    void PlayWithUnreadableFolder(const std::string& why);
    void GrowToCampaign();
    void ApplyVolume(bool muted) const;
    bool WritePending();
    bool CampaignIndex(int stage, int level, const char* what) const;
    bool DailyIndex(int stage, int level, const char* what) const;
    void ReadLegacyGrid(const char* prefix, Array2D<bool>& levels, std::vector<bool>& stages);

    Array2D<bool> levelComplete_;
    std::vector<bool> stageComplete_;
    Array2D<bool> dailyLevelComplete_;
    std::vector<bool> dailyStageComplete_;
    std::string dailyDate_;
    std::string clueUnlocked_;
    bool isMuted_ = false;
    int32_t palette_ = 0;
    bool firstBoot_ = true;
    bool firstDaily_ = true;
    int32_t dailySetsComplete_ = 0;
    bool isDirty_ = false;
    float timeDirty_ = 0;
    float prefsRetry_ = 0; // seconds since the preferences file's last failed write was tried again
    bool hadExistingLocalSave_ = false;
    bool updateGame_ = false;
    bool resetting_ = false;
    // A save file that could not be read and could not be moved aside: never written over.
    bool saveBlocked_ = false;
    // The file as read at start has a copy aside.
    bool keptAside_ = false;
    bool blockLogged_ = false;
    SaveTrouble trouble_ = SaveTrouble::None;
    Storage::WriteFault fault_ = Storage::WriteFault::None;
    int saveCount_ = 0;
};
