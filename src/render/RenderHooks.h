// What the board views need from level play, as replaceable functions (level play sits above this
// layer, so it installs them when it builds the scene), plus the save-data reads the views make.
#pragma once
#include "core/GameEnums.h"
#include "core/IntVector2.h"

#include <functional>

class EventState;

struct RenderHooks {
    // Level play has another level in the set / has just completed a set (defaults: true / false).
    std::function<bool()> hasNextLevel;
    std::function<bool()> isRewardingTryte;
    // The EventState of a stage of level play (StateGame::GetState), or none (default: none, so the
    // views answer no stage).
    std::function<EventState*(PlayPhase stage)> stage;
    // The game-state manager's Game state (default: ScreenStack's, when it exists) and whether it is the
    // current state (default: ScreenStack's answer, else false). Tests replace them.
    std::function<EventState*()> gameState;
    std::function<bool()> inGameState;

    // Save data. Defaults: SaveData's first-boot flag and palette id and TryteManager's count
    // when they exist; otherwise false, a remembered id, and 0.
    std::function<bool()> isFirstBoot;
    std::function<int()> paletteId;
    std::function<void(int)> setPaletteId;
    std::function<int()> tryteCount;

    bool HasNextLevel() const { return hasNextLevel ? hasNextLevel() : true; }
    bool IsRewardingTryte() const { return isRewardingTryte ? isRewardingTryte() : false; }
    EventState* Stage(PlayPhase s) const { return stage ? stage(s) : nullptr; }
    EventState* GameState() const;
    bool InGameState() const;
    bool IsFirstBoot() const;
    int PaletteId() const;
    void SetPaletteId(int id);
    int TryteCount() const;

    // The one set in use.
    static RenderHooks& Get();
    // Back to the defaults (tests).
    static void Reset();
};
