// What level play tells the play history: each level's time in play, how it ended, and sets finished.
#pragma once
#include "progress/HistoryFile.h"

#include <functional>
#include <string>

class PlayRecorder {
public:
    // today gives the local date records are made on.
    PlayRecorder(HistoryFile file, std::function<LocalDate()> today);

    HistoryFile& File() { return file_; }
    const PlayHistory& History() const { return file_.History(); }

    // A level came into play; a level still open is recorded as left first. level counts from 0.
    void LevelBegan(PlayMode mode, std::string set, int level);
    // The level in play was on screen and playable for this many more seconds.
    void InPlay(double seconds);
    // The open level was solved, or left unsolved; nothing happens when no level is open.
    void LevelSolved();
    void LevelLeft();
    void SetFinished(PlayMode mode, std::string set);
    // The player took an edit back (an undo), or asked for a hint, in the open level.
    void Undid();
    void HintUsed();
    bool HasOpenLevel() const { return open_; }

private:
    void Close(bool solved);

    HistoryFile file_;
    std::function<LocalDate()> today_;
    LevelRecord level_;
    double seconds_ = 0;
    bool open_ = false;
};
