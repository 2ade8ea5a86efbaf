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

namespace {
// Length of the well-formed UTF-8 sequence of two to four bytes at s[i], or 0.
size_t Utf8Sequence(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    if ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0) || (c == 0xF0 && b(i + 1) < 0x90) ||
        (c == 0xF4 && b(i + 1) >= 0x90))
        return 0;
    return n;
}
} // namespace

std::string Escaped(std::string_view text, size_t maxBytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    const size_t end = std::min(text.size(), maxBytes);
    for (size_t i = 0; i < end;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (size_t n = Utf8Sequence(text, i); n > 0 && i + n <= end) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
        ++i;
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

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
