// One note of the scale: the clip id it plays and the sound file it was made from.
#pragma once
#include <string>
#include <utility>

class MusicNote {
public:
    MusicNote(std::string name, std::string audioFile)
        : _name(std::move(name)), _audioFile(std::move(audioFile)) {}

    const std::string& Name() const { return _name; }
    // Kept with the note for the audio data; playback goes by Name.
    const std::string& audioFile() const { return _audioFile; }

private:
    std::string _name;
    std::string _audioFile;
};
