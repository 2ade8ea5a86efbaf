// The pause panel's title.
#include "flow/PauseTitle.h"

#include "core/ScreenStack.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "ui/UIText.h"

// Takes the text on its own object in Awake and refreshes it at each pause entry: the level's name
// as it stands, or a term when the name is empty.
void PauseTitle::Awake() {
    label_ = GetGameObject()->GetComponent<UIText>();
    binding_.Bind(&ScreenStack::Instance()->GetState(Screen::kPause), StateBinding::On::Enter,
                  [this] { OnPauseEnter(); });
}

void PauseTitle::OnDestroy() {
    if (ScreenStack::Exists()) binding_.Unbind();
}

void PauseTitle::OnPauseEnter() {
    if (!label_) return;
    const std::string& name = StateGame::Instance()->GetLevelName();
    if (name.empty())
        label_->SetTerm(kRandomTerm);
    else
        label_->SetText(name);
}
