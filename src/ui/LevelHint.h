// A text shown during one campaign level: a hint placed for that level.
#pragma once
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <functional>

class UIText;

// Needs a UIText on its object. Fades in when that level's play stage begins in the campaign, out when
// the level ends or the Game state is left. Level play sits above this layer, so the game wires the
// three questions it asks (defaults: no level selected).
class LevelHint : public Behaviour {
public:
    static constexpr float kFadeTime = 0.5f;
    int stageID = 0;
    int levelID = 0;

    static inline std::function<int()> selectedStage;
    static inline std::function<int()> selectedLevel;
    static inline std::function<bool()> isCampaign;

    bool Active() const { return active_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameEnter();
    void OnWithinLevel();
    void OnLeave();
    void Fade(float to);
    UIText* label_ = nullptr;
    bool active_ = false;
    Tween tween_;
};
