// The pause panel's title.
#include "flow/PauseTitle.h"

#include "core/GSM.h"
#include "flow/StateGame.h"
#include "ui/UIText.h"

// Fills the label each time the Pause state is entered, through a binding made in Awake and
// dropped in OnDestroy; an empty level name selects the random-level term instead of a literal
// text.
void PauseTitle::Awake() {
    _label = gameObject()->GetComponent<UIText>();
    _binding.Bind(&GSM::Instance()->GetState(GSM::GameState::Pause), StateBinding::On::Enter,
                  [this] { OnPauseEnter(); });
}

void PauseTitle::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
}

void PauseTitle::OnPauseEnter() {
    if (!_label) return;
    const std::string& name = StateGame::Instance()->GetLevelName();
    if (name.empty())
        _label->SetTerm(RANDOM_TERM);
    else
        _label->SetText(name);
}
