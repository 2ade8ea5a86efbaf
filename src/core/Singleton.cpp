// Readable type names for singleton log lines.
#include "core/Singleton.h"

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : info.name();
    std::free(d);
    return out;
}
