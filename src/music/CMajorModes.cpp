// The modal walk: the next note follows the last by its mode's table and avoids the note before it.
#include "music/CMajorModes.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "music/MusicController.h"

#include <algorithm>

namespace {
MusicNote Note(const char* name) {
    return MusicNote(name, std::string(name) + ".wav");
}
} // namespace

// Row j of a table lists the degrees, counted from 1, that may follow scale note j; one extra row
// serves when the last note is not in the scale. The walk starts in Dorian until SetMode is
// called.
CMajorModes::CMajorModes()
    : ionian(1, {{2, 3, 4, 5, 6, 7},
                 {1, 3, 5},
                 {4, 5},
                 {3, 5},
                 {1, 2, 3, 4, 6, 7},
                 {5, 7},
                 {5, 6},
                 {1, 5, 7},
                 {1, 5}}),
      dorian(2, {{3, 5, 7},
                 {5, 6, 7},
                 {1, 4, 5, 6, 7},
                 {5, 6, 7},
                 {3, 6, 7},
                 {1, 4, 5, 7},
                 {3, 5, 6},
                 {1, 3, 4, 5, 7},
                 {1, 5}}),
      c3(Note("C3")), d3(Note("D3")), e3(Note("E3")), f3(Note("F3")), g3(Note("G3")), a3(Note("A3")),
      b3(Note("B3")), c4(Note("C4")), d4(Note("D4")), e4(Note("E4")), f4(Note("F4")), g4(Note("G4")),
      a4(Note("A4")),
      b4(Note("B4")), cMajor{&c3, &d3, &e3, &f3, &g3, &a3, &b3, &c4, &d4, &e4, &f4, &g4, &a4, &b4},
      currentMode_(&dorian) {}

// The position counts from 1: position 2 gives start 1, so the scale begins at D3.
const MusicNote& CMajorModes::GetNote(MusicMode& modeToUse) {
    // A mode whose scale would run past B4 is played from the highest start that fits.
    int start = modeToUse.position_ - 1;
    if (start < 0 || start + MusicMode::kScaleLength > kNoteCount) {
        Log::Error("Music mode position " + std::to_string(modeToUse.position_) + " is outside C major.");
        start = std::clamp(start, 0, kNoteCount - MusicMode::kScaleLength);
    }
    const MusicNote* const* scale = cMajor.data() + start;

    // This row stays chosen when there is no last note, as after SetMode, or when that note lies
    // outside the mode's scale.
    int rowIndex = MusicMode::kOutsideRow;
    for (int j = 0; j < MusicMode::kScaleLength; ++j)
        if (scale[j] == lastNotePlayed_) rowIndex = j;
    if (rowIndex >= int(modeToUse.logic_.size()) || modeToUse.logic_[size_t(rowIndex)].empty()) {
        Log::Error("Music mode has no degrees after scale note " + std::to_string(rowIndex) + ".");
        return *scale[0];
    }
    // A reference, not a copy: the erase below changes the mode's own table.
    std::vector<int>& row = modeToUse.logic_[size_t(rowIndex)];
    auto noteOf = [&](int a) {
        const int degree = std::clamp(row[size_t(a)], 1, MusicMode::kScaleLength);
        return scale[degree - 1];
    };

    // The row's last entry is never drawn: the walk leans away from it.
    int a = Random::Range(0, int(row.size()) - 1);
    const MusicNote* candidate = noteOf(a);
    // A candidate equal to the note before the last is removed from the row and another is drawn.
    // If {3, 5, 7} loses its 3, {5, 7} is left and only 5 can be drawn. The last entry is never
    // removed, so a row cannot become empty; the redraw limit then ends the loop and the repeat is
    // accepted.
    for (int redraws = 0; candidate == nextToLastMusicNotePlayed_ && redraws < kMaxRedraws; ++redraws) {
        if (row.size() >= 2) row.erase(row.begin() + a);
        a = Random::Range(0, int(row.size()) - 1);
        candidate = noteOf(a);
    }
    return *candidate;
}

// The note is picked before the audio check, so the walk moves on in silence while the audio is
// still loading.
void CMajorModes::PlayNote(bool lowpass, float volume) {
    const MusicNote& note = GetNote(*currentMode_);
    if (MusicController::hasLoadedAudio) {
        const std::string clip = note.Name() + (lowpass ? kLowpassSuffix : "");
        IAudio& audio = Audio::Get();
        if (AudioVoice voice = audio.Play(clip, volume, 0, kScaleCategory))
            audio.SetPan(voice, Random::Range(-kPanRange, kPanRange));
    }
    // The older note must be shifted first, or both would hold the new one. Storing the address is
    // sound because GetNote returns one of this object's own notes.
    nextToLastMusicNotePlayed_ = lastNotePlayed_;
    lastNotePlayed_ = &note;
}

// The mode is kept by address, so it must outlive its use here. The next note comes from the
// outside row and still avoids the kept older note; the one after it has no such limit, since the
// forgotten note has shifted into that place.
void CMajorModes::SetMode(MusicMode& mode) {
    currentMode_ = &mode;
    lastNotePlayed_ = nullptr;
}
