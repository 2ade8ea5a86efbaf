// Readable type names for singleton log lines, and what a missing singleton reports.
#include "core/Singleton.h"

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    // The demangled buffer comes from malloc, so it is copied into out before the free. On failure
    // d is null, the raw type name is used and free does nothing.
    std::string out = (status == 0 && d) ? d : info.name();
    std::free(d);
    return out;
}

namespace {
MissingSingletonHandler gMissingHandler = nullptr;
}

MissingSingletonHandler SetMissingSingletonHandler(MissingSingletonHandler handler) {
    // Handing back the old handler lets a caller restore it afterwards.
    const MissingSingletonHandler previous = gMissingHandler;
    gMissingHandler = handler;
    return previous;
}

void ReportMissingSingleton(const std::string& typeName) {
    Log::Error("No instance of " + typeName + " was built: the wiring is missing; a stand-in is made.");
    if (gMissingHandler) gMissingHandler(typeName);
}
