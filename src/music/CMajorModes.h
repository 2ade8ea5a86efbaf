// The fourteen notes of C major, the Ionian and Dorian modes, and the modal walk that picks each note.
#pragma once
#include "music/MusicMode.h"
#include "music/MusicNote.h"

#include <array>
#include <string>

class CMajorModes {
public:
    // Every note clip plays in this category, so the level-complete flourish can fade them together.
    static constexpr const char* SCALE_CATEGORY = "_scale";
    static constexpr const char* LOWPASS_SUFFIX = "_low";
    static constexpr float PAN_RANGE = 0.75f;
    static constexpr int MAX_REDRAWS = 100;
    static constexpr int NOTE_COUNT = 14;

    CMajorModes();
    // The note history and the scale point into this object.
    CMajorModes(const CMajorModes&) = delete;
    CMajorModes& operator=(const CMajorModes&) = delete;

    MusicMode IONIAN;
    MusicMode DORIAN;
    const MusicNote C3, D3, E3, F3, G3, A3, B3, C4, D4, E4, F4, G4, A4, B4;
    const std::array<const MusicNote*, NOTE_COUNT> C_MAJOR;

    // Picks the next note of the mode in use and plays it (its low-pass variant with lowpass) once the
    // audio has loaded; the history advances either way.
    void PlayNote(bool lowpass);
    // The next note of the walk over the mode; may shorten a row of the mode for the rest of the run.
    const MusicNote& GetNote(MusicMode& modeToUse);
    // A new walk: the last note is forgotten, the one before it is kept.
    void SetMode(MusicMode& mode);

    const MusicMode& currentMode() const { return *_currentMode; }
    const MusicNote* lastNotePlayed() const { return _lastNotePlayed; }
    const MusicNote* nextToLastNotePlayed() const { return _nextToLastMusicNotePlayed; }

private:
    const MusicNote* _lastNotePlayed = nullptr;
    const MusicNote* _nextToLastMusicNotePlayed = nullptr;
    MusicMode* _currentMode;
};
