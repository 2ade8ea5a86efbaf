// Frame timing state.
#include "engine/Time.h"

namespace Time {
namespace {
float gDelta = 0, gUnscaled = 0, gTime = 0, gReal = 0, gScale = 1, gRest = 0;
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
float SinceLastFrame() {
    // The rest is multiplied by the current scale, so a SetTimeScale after BeginFrame changes this
    // result at once, but DeltaTime only from the next frame.
    return gDelta + gRest * gScale;
}
float UnscaledSinceLastFrame() {
    return gUnscaled + gRest;
}
float RestBeforeFrame() {
    return gRest;
}
void BeginFrame(float realDelta, float restSeconds) {
    if (realDelta < 0) realDelta = 0;
    gRest = restSeconds > 0 ? restSeconds : 0;
    gUnscaled = realDelta;
    gDelta = realDelta * gScale;
    gTime += gDelta + gRest * gScale;
    gReal += realDelta + gRest;
    ++gFrames;
}
void Reset() {
    gDelta = gUnscaled = gTime = gReal = gRest = 0;
    gScale = 1;
    gFrames = 0;
}
} // namespace Time
