// Frame timing: game time (scaled) and real time, set by the frame loop each frame.
#pragma once
#include <cstdint>

namespace Time {
float DeltaTime();            // game seconds of this frame (scaled)
float UnscaledDeltaTime();    // real seconds of this frame
float GetTime();              // game seconds since start
float RealtimeSinceStartup(); // real seconds since start
int64_t FrameCount();         // frames begun since start
float TimeScale();
void SetTimeScale(float scale);
// Called by the frame loop at the start of each frame.
void BeginFrame(float realDelta);
// Back to zero, for tests that build a fresh game.
void Reset();
} // namespace Time
