// Defaults of the render hooks, so the views run in a plain scene without level play or save data.
#include "render/RenderHooks.h"

#include "core/ScreenStack.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"

namespace {
// Answers the views in a fixed order of preference: an installed function first, then the object
// handed in by the scene's builder, then a plain default. The hooks and the remembered palette id
// are function-local statics, made on first use and shared by all callers.
struct Fallbacks {
    int paletteId = 0;
};
Fallbacks& State() {
    static Fallbacks f;
    return f;
}
} // namespace

RenderHooks& RenderHooks::Get() {
    static RenderHooks hooks;
    return hooks;
}

void RenderHooks::Reset() {
    // This drops the pointers as well as the functions, so the next scene has to hand in both
    // again.
    Get() = RenderHooks{};
    State() = Fallbacks{};
}

EventState* RenderHooks::GameState() const {
    if (gameState) return gameState();
    return screens ? &screens->GetState("Game") : nullptr;
}

bool RenderHooks::InGameState() const {
    if (inGameState) return inGameState();
    return screens && screens->CurrentState() == &screens->GetState("Game");
}

bool RenderHooks::IsFirstBoot() const {
    if (isFirstBoot) return isFirstBoot();
    return save && save->IsFirstBoot();
}

int RenderHooks::PaletteId() const {
    if (paletteId) return paletteId();
    return save ? save->GetPaletteID() : State().paletteId;
}

void RenderHooks::SetPaletteId(int id) {
    // Follows the same order as PaletteId, so the two palette functions belong together: with only
    // the setter installed, PaletteId would still read the save or the remembered id.
    if (setPaletteId)
        setPaletteId(id);
    else if (save)
        save->SetPaletteID(id);
    else
        State().paletteId = id;
}

int RenderHooks::TryteCount() const {
    if (tryteCount) return tryteCount();
    return trytes ? trytes->GetTryteCount() : 0;
}
