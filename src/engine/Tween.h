// Tweening: animate values over time with named easings, delays, sequences and callbacks.
#pragma once

namespace Tweens {
// Advances every running tween; the frame loop calls it once per frame after the routines.
void Update(float deltaTime, float unscaledDeltaTime);
void KillAll();
} // namespace Tweens
