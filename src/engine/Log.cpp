// Log output and test captures.
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace Log {
namespace {
std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}
bool g_Echo = true;
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

void SetEcho(bool echo) {
    g_Echo = echo;
}

void Write(LogLevel level, std::string_view message) {
    for (Capture* c : Captures()) c->_Entries.push_back({level, std::string(message)});
    if (g_Echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(message.size()), message.data());
}
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

Capture::Capture() {
    Captures().push_back(this);
}
Capture::~Capture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
int Capture::Count(std::string_view text) const {
    return int(std::count_if(_Entries.begin(), _Entries.end(),
                             [&](const Entry& e) { return e.message.find(text) != std::string::npos; }));
}
int Capture::Count(LogLevel level, std::string_view text) const {
    return int(std::count_if(_Entries.begin(), _Entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}
} // namespace Log
