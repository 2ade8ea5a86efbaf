// The screens' registration and the first frame's stack.
#include "flow/Screens.h"

#include "core/ScreenStack.h"
#include "engine/Localization.h"
#include "progress/SaveData.h"

namespace Screen {
void RegisterAll(ScreenStack& stack) {
    for (std::string_view name : kAll) stack.Register(name);
    // The function is only stored here; the pushes happen when it is called. The menu goes first
    // so it lies beneath the language choice, which the flag then keeps from later runs.
    stack.openFirstScreens = [](ScreenStack& s) {
        s.PushNow(kMenu);
        if (SaveData::HasNotChosenLanguage()) {
            Localization::SetLanguageAsDeviceLanguage();
            s.PushNow(kLanguageSelect);
            SaveData::SetHasChosenLanguage();
        }
    };
}
} // namespace Screen
