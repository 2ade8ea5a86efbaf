// Frame timing: game time (scaled) and real time, set by the frame loop each frame.
#pragma once
#include <cstdint>

namespace Time {
float deltaTime();            // game seconds of this frame (scaled)
float unscaledDeltaTime();    // real seconds of this frame
float time();                 // game seconds since start
float realtimeSinceStartup(); // real seconds since start
int64_t frameCount();         // frames begun since start
float timeScale();
void SetTimeScale(float scale);
// Called by the frame loop at the start of each frame.
void BeginFrame(float realDelta);
// Back to zero, for tests that build a fresh game.
void Reset();
} // namespace Time
