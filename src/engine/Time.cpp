// Frame timing state.
#include "engine/Time.h"

namespace Time {
namespace {
float gDelta = 0, gUnscaled = 0, gTime = 0, gReal = 0, gScale = 1;
int64_t gFrames = 0;
} // namespace
float DeltaTime() {
    return gDelta;
}
float UnscaledDeltaTime() {
    return gUnscaled;
}
float GetTime() {
    return gTime;
}
float RealtimeSinceStartup() {
    return gReal;
}
int64_t FrameCount() {
    return gFrames;
}
float TimeScale() {
    return gScale;
}
void SetTimeScale(float scale) {
    gScale = scale < 0 ? 0 : scale;
}
void BeginFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    gUnscaled = realDelta;
    gDelta = realDelta * gScale;
    gTime += gDelta;
    gReal += realDelta;
    ++gFrames;
}
void Reset() {
    gDelta = gUnscaled = gTime = gReal = 0;
    gScale = 1;
    gFrames = 0;
}
} // namespace Time
