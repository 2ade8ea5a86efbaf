// The base of every screen: its parts, its subscription to its state on the stack, and what it tracks.
#pragma once
#include "core/IntVector2.h"
#include "core/ScreenStack.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "flow/GameParts.h"
#include "ui/KeyFocus.h"

#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

// A screen is one behaviour per game, made by BuildGame with the game's parts. It binds its enter, update
// and exit to its state (BindScreen, in its creation step) and is unbound when destroyed.
template <class T> class ScreenState : public Singleton<T> {
public:
    explicit ScreenState(const GameParts& parts) : parts_(parts) {}

    // From entering the screen until leaving it, or until a press starts a slide away from it: presses
    // and keys act only in between.
    bool InState() const { return inState_; }
    // The cells of the menu grid the background leaves free while the screen shows.
    const std::unordered_set<IntVector2>& IgnoreList() const { return ignoreList_; }
    KeyFocus& Keys() { return keys_; }

    void OnDestroy() override {
        // The states belong to the stack, which may be gone first when the scene is torn down.
        if (ScreenStack::Exists()) binding_.Unbind();
        Singleton<T>::OnDestroy();
    }

protected:
    // Entering the screen's state or getting the focus back runs enter, its updates run update, leaving
    // it or losing the focus to a screen above runs exit.
    void BindScreen(std::string_view screen, const std::function<void()>& enter, std::function<void()> update,
                    const std::function<void()>& exit) {
        binding_.BindScreen(&parts_.stack->GetState(screen), enter, std::move(update), exit);
    }

    const GameParts parts_;
    bool inState_ = false;
    std::unordered_set<IntVector2> ignoreList_;
    KeyFocus keys_;

private:
    StateBinding binding_;
};
