// Reading and writing history.txt as safely as the save: atomic replacement, damaged files kept aside.
#include "progress/HistoryFile.h"

#include "engine/Log.h"
#include "engine/Storage.h"

// Starts from a clean state, so a second Load keeps nothing from the first. A missing file sets no
// flag, and the first Write creates it.
void HistoryFile::Load() {
    history_ = PlayHistory();
    badLines_ = 0;
    damaged_ = stopped_ = false;
    if (path_.empty()) return;
    std::string reason;
    switch (Storage::StateOf(path_, &reason)) {
    case Storage::FileState::Missing:
        return;
    case Storage::FileState::Regular:
        break;
    case Storage::FileState::NotRegular:
    case Storage::FileState::Unknown:
        Log::Error("history: " + path_ + " cannot be read (" + reason + "); this run's history is not saved");
        // Something is at the path but cannot be judged a plain file, so Write is blocked for the
        // run instead of replacing it.
        stopped_ = true;
        return;
    }
    std::string text, error;
    if (!Storage::ReadFile(path_, text, error, kMaxFileBytes)) {
        Log::Warning("history: " + path_ + " could not be read (" + error + "); a new history begins");
        damaged_ = true;
        return;
    }
    history_ = PlayHistory::Parse(text, &badLines_);
    if (badLines_ > 0) {
        Log::Warning("history: " + std::to_string(badLines_) + " damaged line(s) in " + path_ +
                     " were left out; the rest is kept");
        damaged_ = true;
    }
}

bool HistoryFile::Record(const LevelRecord& record) {
    history_.Add(record);
    return Write();
}

bool HistoryFile::Record(const SetRecord& record) {
    history_.Add(record);
    return Write();
}

bool HistoryFile::Write() {
    // These refusals come before any disk access; the record that led here is already in memory.
    if (path_.empty() || !writable_ || stopped_) return false;
    if (damaged_) {
        // The file as it was read goes aside first, so nothing the reader dropped is lost.
        if (Storage::KeepAside(path_).empty()) {
            Log::Error("history: the damaged " + path_ + " could not be copied aside; it is left as it is");
            stopped_ = true;
            return false;
        }
        // Cleared once the copy exists, so a write that fails below does not lead to a second copy
        // on the next try.
        damaged_ = false;
    }
    // Folding happens before formatting, so memory and file hold the same shortened history.
    history_.Bound();
    Storage::WriteError error;
    if (!Storage::WriteFileAtomic(path_, history_.Format(), &error)) {
        // Logs the first failure of a series; a successful write resets the flag, so a later
        // failure is logged again.
        if (!writeFailing_) Log::Error("history: " + error.what);
        writeFailing_ = true;
        return false;
    }
    writeFailing_ = false;
    return true;
}
