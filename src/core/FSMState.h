// A state whose every operation does nothing until overridden.
#pragma once
#include "core/IFSMState.h"

class FSMState : public IFSMState {
public:
    void Enter() override {}
    void Update() override {}
    void UnfocusedUpdate() override {}
    void Exit() override {}
    void LostFocus() override {}
    void GainedFocus() override {}
    // The type's name, like any object's.
    std::string ToString() const override;
};
