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
// Game seconds since the previous frame, the time the loop rested between them included; what a
// countdown adds up (an animation steps by DeltaTime, which never spans a rest).
float SinceLastFrame();
float UnscaledSinceLastFrame();
// Real seconds the loop rested before this frame, beyond the frame's own delta.
float RestBeforeFrame();
// Called by the frame loop at the start of each frame: the frame's real delta, and the real seconds the
// loop slept before it while nothing needed a frame (the clocks advance by both).
void BeginFrame(float realDelta, float restSeconds = 0);
// Back to zero, for tests that build a fresh game.
void Reset();
} // namespace Time
