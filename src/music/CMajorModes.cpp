// The modal walk: the next note follows the last by its mode's table and avoids the note before it.
#include "music/CMajorModes.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "music/MusicController.h"

#include <algorithm>

namespace {
// Turns a mode and the last two notes into the next note to sound. The constructor sets up both
// modes and links the fourteen notes into one ascending table, and a mode is read as a window of
// eight entries in it. PlayNote asks GetNote for a note and then shifts the history, which GetNote
// reads on the next call. Notes are compared by address, so the history has to point at this
// object's own notes.
MusicNote Note(const char* name) {
    return MusicNote(name, std::string(name) + ".wav");
}
} // namespace

// Position 1 makes the Ionian window C3 to C4, position 2 the Dorian one D3 to D4. Each table has
// nine rows: one per scale note and a last one for a note outside the window.
CMajorModes::CMajorModes()
    : IONIAN(1, {{2, 3, 4, 5, 6, 7},
                 {1, 3, 5},
                 {4, 5},
                 {3, 5},
                 {1, 2, 3, 4, 6, 7},
                 {5, 7},
                 {5, 6},
                 {1, 5, 7},
                 {1, 5}}),
      DORIAN(2, {{3, 5, 7},
                 {5, 6, 7},
                 {1, 4, 5, 6, 7},
                 {5, 6, 7},
                 {3, 6, 7},
                 {1, 4, 5, 7},
                 {3, 5, 6},
                 {1, 3, 4, 5, 7},
                 {1, 5}}),
      C3(Note("C3")), D3(Note("D3")), E3(Note("E3")), F3(Note("F3")), G3(Note("G3")), A3(Note("A3")),
      B3(Note("B3")), C4(Note("C4")), D4(Note("D4")), E4(Note("E4")), F4(Note("F4")), G4(Note("G4")),
      A4(Note("A4")),
      B4(Note("B4")), C_MAJOR{&C3, &D3, &E3, &F3, &G3, &A3, &B3, &C4, &D4, &E4, &F4, &G4, &A4, &B4},
      _currentMode(&DORIAN) {}

const MusicNote& CMajorModes::GetNote(MusicMode& modeToUse) {
    // A mode whose scale would run past B4 is played from the highest start that fits.
    int start = modeToUse._position - 1;
    // The highest start is 14 - 8 = 6, which is position 7 and the window B3 to B4.
    if (start < 0 || start + MusicMode::SCALE_LENGTH > NOTE_COUNT) {
        Log::Error("Music mode position " + std::to_string(modeToUse._position) + " is outside C major.");
        start = std::clamp(start, 0, NOTE_COUNT - MusicMode::SCALE_LENGTH);
    }
    const MusicNote* const* scale = C_MAJOR.data() + start;

    // After SetMode the last note is null and matches nothing, so the outside row stays chosen.
    int rowIndex = MusicMode::OUTSIDE_ROW;
    for (int j = 0; j < MusicMode::SCALE_LENGTH; ++j)
        if (scale[j] == _lastNotePlayed) rowIndex = j;
    if (rowIndex >= int(modeToUse._logic.size()) || modeToUse._logic[size_t(rowIndex)].empty()) {
        Log::Error("Music mode has no degrees after scale note " + std::to_string(rowIndex) + ".");
        return *scale[0];
    }
    std::vector<int>& row = modeToUse._logic[size_t(rowIndex)];
    auto noteOf = [&](int a) {
        const int degree = std::clamp(row[size_t(a)], 1, MusicMode::SCALE_LENGTH);
        return scale[degree - 1];
    };

    // The row's last entry is never drawn: the walk leans away from it.
    int a = Random::Range(0, int(row.size()) - 1);
    const MusicNote* candidate = noteOf(a);
    // With the row {5, 6} and degree 5 sounding two notes ago, 5 is erased and 6 remains. A row of
    // one entry is kept, so no row empties here, and MAX_REDRAWS ends the loop when that entry is
    // itself the repeat.
    for (int redraws = 0; candidate == _nextToLastMusicNotePlayed && redraws < MAX_REDRAWS; ++redraws) {
        if (row.size() >= 2) row.erase(row.begin() + a);
        a = Random::Range(0, int(row.size()) - 1);
        candidate = noteOf(a);
    }
    return *candidate;
}

void CMajorModes::PlayNote(bool lowpass) {
    const MusicNote& note = GetNote(*_currentMode);
    if (MusicController::HasLoadedAudio) {
        const std::string clip = note.Name() + (lowpass ? LOWPASS_SUFFIX : "");
        IAudio& audio = Audio::Get();
        if (AudioVoice voice = audio.Play(clip, 1, 0, SCALE_CATEGORY))
            audio.SetPan(voice, Random::Range(-PAN_RANGE, PAN_RANGE));
    }
    // This has to come before the next line, which overwrites the last note.
    _nextToLastMusicNotePlayed = _lastNotePlayed;
    _lastNotePlayed = &note;
}

void CMajorModes::SetMode(MusicMode& mode) {
    _currentMode = &mode;
    _lastNotePlayed = nullptr;
}
