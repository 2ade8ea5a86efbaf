// The do-nothing state.
#include "core/FSMState.h"

#include "core/MonoSingleton.h"

// Dereferencing this makes typeid report the derived class at run time, since the type is
// polymorphic.
std::string FSMState::ToString() const {
    return DemangledTypeName(typeid(*this));
}
