// The version label: the game's version followed by the theme list's.
#pragma once
#include "engine/Scene.h"

#include <string>

class UIText;

// Needs a UIText on its object; shows "1.4.5.<theme list version>", refreshed when enabled, every
// frame and when the theme list changes. A text with a term gets the version as its parameter PARAM
// (the about screen's "Version {VERSION}"); a text without one shows the bare version.
class VersionLabel : public Behaviour {
public:
    static constexpr const char* kParam = "VERSION";
    static std::string VersionText();
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void OnDestroy() override;
    void Refresh();

private:
    UIText* text_ = nullptr;
};
