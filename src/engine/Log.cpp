// Log output and test captures.
#include "engine/Log.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace Log {
namespace {
// Hands each log line to every live Capture and, while echo is on, to stderr. Info, Warning and
// Error only choose a level and pass through Write, which does the work. A Capture adds itself to
// this shared list when built and takes itself out when destroyed, so the raw pointers here stay
// valid. The list is a function-local static, so it exists from its first use, even during static
// initialisation.
std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}
bool gEcho = true;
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
// Whether a well-formed UTF-8 sequence starts at s[i]; i is moved past it when it does.
bool WellFormedAt(std::string_view s, size_t& i) {
    bool malformed = false;
    const size_t from = i;
    Utf8::Next(s, i, &malformed);
    // A failed decode puts i back, so the caller can escape that one byte and try again at the
    // next.
    if (malformed) i = from;
    return !malformed;
}
} // namespace

std::string Escaped(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A character straddling this end is not kept whole: with a limit of 120, a two-byte one
    // starting at 119 has its first byte written as \xHH, then "..." follows.
    const size_t end = std::min(text.size(), maxBytes);
    for (size_t i = 0; i < end;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (size_t next = i; c >= 0x80 && WellFormedAt(text, next) && next <= end) {
            out.append(text.substr(i, next - i));
            i = next;
            continue;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++i;
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

void SetEcho(bool echo) {
    gEcho = echo;
}

void Write(LogLevel level, std::string_view message) {
    for (Capture* c : Captures()) c->entries_.push_back({level, std::string(message)});
    // The view need not end in a zero byte, so its length is passed as the precision.
    if (gEcho) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(message.size()), message.data());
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
    // An empty text is found in every message, so it counts all entries.
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.message.find(text) != std::string::npos; }));
}
int Capture::Count(LogLevel level, std::string_view text) const {
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}
} // namespace Log
