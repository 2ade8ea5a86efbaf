// Running tweens.
#include "engine/Tween.h"

namespace Tweens {
void Update(float, float) {}
void KillAll() {}
} // namespace Tweens
