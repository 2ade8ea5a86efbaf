// The daily screen's loading cursor.
#include "flow/DailyLoadSpin.h"

#include "core/GSM.h"

void DailyLoadSpin::Awake() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::DailySelect);
    _binding.Bind(s, StateBinding::On::Enter, [this] { Play(); });
    _binding.Bind(s, StateBinding::On::GainedFocus, [this] { Play(); });
    _binding.Bind(s, StateBinding::On::Exit, [this] { Rewind(); });
    _binding.Bind(s, StateBinding::On::LostFocus, [this] { Rewind(); });
}

void DailyLoadSpin::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
}

void DailyLoadSpin::Play() {
    Rewind();
    // Each loop turns back to its start before the next third: the triangle looks the same there.
    _CursorAnimation =
        Tweens::Sequence()
            .AppendInterval(PAUSE)
            .Append(Tweens::RotateBy(transform(), {0, 0, TURN_DEGREES}, TURN_TIME).SetEase(Ease::InOutQuad))
            .SetLoops(-1)
            .SetLink(this);
}

void DailyLoadSpin::Rewind() {
    _CursorAnimation.Kill();
    _CursorAnimation = {};
    transform().localRotation = Quaternion::identity();
}
