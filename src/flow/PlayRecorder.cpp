// Level records made from the moments level play reports.
#include "flow/PlayRecorder.h"

#include <cmath>

// Turns the events of level play into records in the history file. LevelBegan opens a record,
// time, undos and hints collect in it only while it is open, and Close stamps it with the date of
// ending and the result and writes it. Set records go straight to the file.
PlayRecorder::PlayRecorder(HistoryFile file, std::function<LocalDate()> today)
    : file_(std::move(file)), today_(std::move(today)) {}

void PlayRecorder::LevelBegan(PlayMode mode, std::string set, int level) {
    if (open_) Close(false);
    level_ = LevelRecord{};
    level_.mode = mode;
    level_.set = std::move(set);
    level_.level = level + 1;
    seconds_ = 0;
    open_ = true;
}

void PlayRecorder::InPlay(double seconds) {
    if (open_ && seconds > 0) seconds_ += seconds;
}

void PlayRecorder::LevelSolved() {
    if (open_) Close(true);
}

void PlayRecorder::LevelLeft() {
    if (open_) Close(false);
}

void PlayRecorder::Undid() {
    if (open_) ++level_.undos;
}

void PlayRecorder::HintUsed() {
    if (open_) ++level_.hints;
}

void PlayRecorder::SetFinished(PlayMode mode, std::string set) {
    file_.Record(SetRecord{today_(), mode, std::move(set)});
}

void PlayRecorder::Close(bool solved) {
    open_ = false;
    level_.played = today_();
    level_.solved = solved;
    // Rounded to the nearest tenth: 12.34 seconds is stored as 123.
    level_.tenths = int64_t(std::llround(seconds_ * 10));
    file_.Record(level_);
}
