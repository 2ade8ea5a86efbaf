// One note of the scale: the clip id it plays and the sound file it was made from.
#pragma once
#include <string>
#include <utility>

class MusicNote {
public:
    MusicNote(std::string name, std::string audioFile)
        : name_(std::move(name)), audioFile_(std::move(audioFile)) {}

    const std::string& Name() const { return name_; }
    // Kept with the note for the audio data; playback goes by Name.
    const std::string& AudioFile() const { return audioFile_; }

private:
    std::string name_;
    std::string audioFile_;
};
