// history.txt beside the save: read once at start, then written whole and atomically after each record.
#pragma once
#include "progress/PlayHistory.h"

#include <string>

class HistoryFile {
public:
    // Larger files are not a history this game wrote: they are copied aside and a new history begins.
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

    // path "" (no data folder): the history is kept for this run only.
    explicit HistoryFile(std::string path) : path_(std::move(path)) {}

    // Reads the file. A damaged one (unreadable lines, another format, too large) keeps what can be read
    // and is copied aside before it is first replaced; when no copy can be made, or the path is not a
    // file, nothing is written over it this run.
    void Load();
    const PlayHistory& History() const { return history_; }

    // Adds the record and writes the file (bounded in size). False when it could not be written: the
    // record stays in memory and goes to the disk with the next write that succeeds.
    bool Record(const LevelRecord& record);
    bool Record(const SetRecord& record);

    // While another copy of the game owns the data folder, nothing is written.
    void SetWritable(bool writable) { writable_ = writable; }
    // Whether this run's records are reaching the disk.
    bool IsSaving() const { return !path_.empty() && writable_ && !stopped_ && !writeFailing_; }
    int BadLinesRead() const { return badLines_; }

private:
    bool Write();

    std::string path_;
    PlayHistory history_;
    int badLines_ = 0;
    bool damaged_ = false; // to be copied aside before the first write
    bool stopped_ = false; // nothing may be written over the file this run
    bool writable_ = true;
    bool writeFailing_ = false;
};
