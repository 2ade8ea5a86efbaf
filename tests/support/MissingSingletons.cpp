// Every test fails when code asks for a singleton that nothing built: collaborators are wired, not made up.
#include "core/Singleton.h"

#include <gtest/gtest.h>

namespace {
void FailTest(const std::string& typeName) {
    ADD_FAILURE() << "no " << typeName << " was built: pass it in instead of looking it up";
}

const bool kHandlerInstalled = [] {
    SetMissingSingletonHandler(&FailTest);
    return true;
}();
} // namespace
