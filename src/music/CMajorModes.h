// The fourteen notes of C major, the Ionian and Dorian modes, and the modal walk that picks each note.
#pragma once
#include "music/MusicMode.h"
#include "music/MusicNote.h"

#include <array>
#include <string>

class CMajorModes {
public:
    // Every note clip plays in this category, so the level-complete flourish can fade them together.
    static constexpr const char* kScaleCategory = "_scale";
    static constexpr const char* kLowpassSuffix = "_low";
    static constexpr float kPanRange = 0.75f;
    static constexpr int kMaxRedraws = 100;
    static constexpr int kNoteCount = 14;

    CMajorModes();
    // The note history and the scale point into this object.
    CMajorModes(const CMajorModes&) = delete;
    CMajorModes& operator=(const CMajorModes&) = delete;

    MusicMode ionian;
    MusicMode dorian;
    const MusicNote c3, d3, e3, f3, g3, a3, b3, c4, d4, e4, f4, g4, a4, b4;
    const std::array<const MusicNote*, kNoteCount> cMajor;

    // Picks the next note of the mode in use and plays it (its low-pass variant with lowpass) once the
    // audio has loaded; the history advances either way.
    void PlayNote(bool lowpass, float volume = 1);
    // The next note of the walk over the mode; may shorten a row of the mode for the rest of the run.
    const MusicNote& GetNote(MusicMode& modeToUse);
    // A new walk: the last note is forgotten, the one before it is kept.
    void SetMode(MusicMode& mode);

    const MusicMode& CurrentMode() const { return *currentMode_; }
    const MusicNote* LastNotePlayed() const { return lastNotePlayed_; }
    const MusicNote* NextToLastNotePlayed() const { return nextToLastMusicNotePlayed_; }

private:
    const MusicNote* lastNotePlayed_ = nullptr;
    const MusicNote* nextToLastMusicNotePlayed_ = nullptr;
    MusicMode* currentMode_;
};
