// The choice between fingers and the mouse for the touch input.
#include "flow/PointerSource.h"

#include "board/InputTouch.h"
#include "engine/Input.h"

void PointerSource::Update() {
    if (!InputTouch::Exists()) return;
    // Releasing the button goes back to touch mode with no finger listed, which ends the mouse's drag.
    InputTouch::Instance()->SetUseMouse(Input::TouchCount() == 0 && Input::GetMouseButton(0));
}
