// Sound through Web Audio: clips made by the game's synthesiser on first use, played once the page has
// had its first tap or key (browsers keep audio stopped until then).
#pragma once
#include "engine/Audio.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class WebAudio : public IAudio {
public:
    // Makes a clip's samples (at rate) by name; empty when there is no such clip.
    using ClipMaker = std::function<std::vector<double>(const std::string& name)>;
    WebAudio(ClipMaker maker, int rate) : maker_(std::move(maker)), rate_(rate) {}
    ~WebAudio() override;

protected:
    bool StartClip(Voice& voice) override;
    void StopClip(const Voice& voice) override;
    bool ClipSounding(const Voice& voice) const override;
    void ApplyClip(const Voice& voice, float volume) override;

private:
    bool Ready(const std::string& clip);
    ClipMaker maker_;
    int rate_;
    std::set<std::string> made_, missing_;
};
