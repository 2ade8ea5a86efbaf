// Frame timing state.
#include "engine/Time.h"

namespace Time {
namespace {
// Holds the frame clocks: BeginFrame advances them from one real step, and the getters return the
// stored values until the next call.
float g_Delta = 0, g_Unscaled = 0, g_Time = 0, g_Real = 0, g_Scale = 1;
int64_t g_Frames = 0;
} // namespace
float deltaTime() {
    return g_Delta;
}
float unscaledDeltaTime() {
    return g_Unscaled;
}
float time() {
    return g_Time;
}
float realtimeSinceStartup() {
    return g_Real;
}
int64_t frameCount() {
    return g_Frames;
}
float timeScale() {
    return g_Scale;
}
void SetTimeScale(float scale) {
    g_Scale = scale < 0 ? 0 : scale;
}
void BeginFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    g_Unscaled = realDelta;
    // A real step of 0.02 at scale 0.5 adds 0.01 game seconds; scale 0 stops game time only.
    g_Delta = realDelta * g_Scale;
    g_Time += g_Delta;
    g_Real += realDelta;
    ++g_Frames;
}
void Reset() {
    g_Delta = g_Unscaled = g_Time = g_Real = 0;
    g_Scale = 1;
    g_Frames = 0;
}
} // namespace Time
