// The daily screen's loading cursor.
#include "flow/DailyLoadSpin.h"

#include "core/ScreenStack.h"
#include "flow/Screens.h"

void DailyLoadSpin::Awake() {
    EventState* s = &ScreenStack::Instance()->GetState(Screen::kDailySelect);
    binding_.Bind(s, StateBinding::On::Enter, [this] { Play(); });
    binding_.Bind(s, StateBinding::On::GainedFocus, [this] { Play(); });
    binding_.Bind(s, StateBinding::On::Exit, [this] { Rewind(); });
    binding_.Bind(s, StateBinding::On::LostFocus, [this] { Rewind(); });
}

void DailyLoadSpin::OnDestroy() {
    if (ScreenStack::Exists()) binding_.Unbind();
}

void DailyLoadSpin::Play() {
    Rewind();
    // Each loop turns back to its start before the next third: the triangle looks the same there.
    cursorAnimation_ =
        Tweens::Sequence()
            .AppendInterval(kPause)
            .Append(
                Tweens::RotateBy(GetTransform(), {0, 0, kTurnDegrees}, kTurnTime).SetEase(Ease::InOutQuad))
            .SetLoops(-1)
            .SetLink(this);
}

void DailyLoadSpin::Rewind() {
    cursorAnimation_.Kill();
    cursorAnimation_ = {};
    GetTransform().localRotation = Quaternion::Identity();
}
